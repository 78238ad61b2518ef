/*
 * Turns one pointing result into the cells of a list row, along with the column definitions and
 * localized texts the list shows beside them. PointingColumns and PointingRowValues must stay in
 * the same positional order, since each value fills the column at its index. Angles are stored as
 * integer hundredths so the list can sort and filter them as numbers. A missing optional angle
 * becomes an empty QVariant instead of a number. The state and missing-declination texts come from
 * LangConst keys, so they follow the language in force.
 */
#include "uPointingCells.h"

#include "uLangConsts.h"

#include <cmath>

namespace {

QVariant Angle(double degrees) {
    return Hundredths(degrees);
}

// An unset optional, such as a magnetic angle with no declination, yields an invalid QVariant,
// which leaves the cell empty.
QVariant Angle(const std::optional<double>& degrees) {
    return degrees ? QVariant(Hundredths(*degrees)) : QVariant();
}

} // namespace

int Hundredths(double degrees) {
    const double h = std::round(degrees * 100);
    // For example, -0.004 gives round(-0.4) = -0.0, which compares equal to 0 and is returned as
    // plain 0.
    return h == 0 ? 0 : int(h); // no "-0.00"
}

std::vector<TListColumn> PointingColumns() {
    auto text = [](const char* id) { return LangConst(QString::fromLatin1(id)); };
    const QString degrees = QStringLiteral("0°");
    // The order here must match PointingRowValues and the TPointingColumn enumerators. Angle
    // columns show two decimals with the "0°" format.
    return {
        {text("PointingColumnNo"), true, TCellAlign::Right, {}},
        {text("PointingColumnSatellite"), false, TCellAlign::Left, {}},
        {text("PointingColumnPosition"), false, TCellAlign::Right, {}},
        {text("PointingColumnAzimuth"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnDeclination"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnMagneticAzimuth"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnElevation"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnMechanicalElevation"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnSkew"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnMotorAngle"), true, TCellAlign::Right, degrees, 2},
        {text("PointingColumnState"), false, TCellAlign::Left, {}},
    };
}

QString NoDeclinationText(const TDeclination& declination) {
    const QString model = QString::fromStdString(declination.Model);
    switch (declination.Why) {
    case TNoDeclination::NoModel:
        return LangConst(QStringLiteral("PointingNoModel"));
    case TNoDeclination::Unreadable:
        return LangConst(QStringLiteral("PointingModelUnreadable"))
            .arg(model, QString::fromStdString(declination.Detail));
    case TNoDeclination::NoYears:
        return LangConst(QStringLiteral("PointingModelNoYears")).arg(model);
    case TNoDeclination::Years:
        return LangConst(QStringLiteral("PointingModelYears"))
            .arg(QString::number(declination.FirstYear, 'f', 1),
                 QString::number(declination.LastYear, 'f', 1));
    // None, like any value not listed above, falls through to the free-text Reason.
    case TNoDeclination::None:
        break;
    }
    return QString::fromStdString(declination.Reason);
}

QString PointingStateText(const TPointing& pointing) {
    QString state;
    switch (pointing.State) {
    case TSkyState::Below:
        state = LangConst(QStringLiteral("PointingStateBelow"));
        break;
    case TSkyState::Low:
        state = LangConst(QStringLiteral("PointingStateLow"));
        break;
    case TSkyState::Ok:
        state = LangConst(QStringLiteral("PointingStateOk"));
        break;
    }
    // The plain state is inserted as %1 into the beyond-motor text.
    if (pointing.BeyondMotorLimit)
        state = LangConst(QStringLiteral("PointingStateBeyondMotor")).arg(state);
    return state;
}

std::vector<QVariant> PointingRowValues(const TDatabase& db, const TPointingRow& row, int number) {
    const TPointing& p = row.Pointing;
    QString name, position;
    // An index past the end of SATList leaves name and position empty instead of failing.
    if (row.SatelliteIndex < db.SATList.size()) {
        const TSATRec& sat = db.SATList[row.SatelliteIndex];
        // The name is cell 1 of the satellite's own SAT list row, so both lists show it the same
        // way.
        name = ListRowValues(db, TTable::SAT, int(row.SatelliteIndex))[1].toString();
        position = OrbitScreenText(sat.Orbit);
    }
    return {number,
            name,
            position,
            Angle(p.Azimuth),
            Angle(p.Declination),
            Angle(p.MagneticAzimuth),
            Angle(p.Elevation),
            Angle(p.MechanicalElevation),
            Angle(p.Skew),
            Angle(p.MotorAngle),
            PointingStateText(p)};
}
