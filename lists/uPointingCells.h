// What each cell of a site's pointing list shows: one row a satellite of the database,
// where to point the dish at the site to it. The angles are held in hundredths of a degree
// so that they sort and filter as numbers, and show with two decimals; the magnetic ones
// are empty where the model gives no declination.
#pragma once

#include "uListCells.h"
#include "uPointing.h"

#include <vector>

enum class TPointingColumn {
    No,
    Satellite,
    Position,
    Azimuth,
    Declination,
    MagneticAzimuth,
    Elevation,
    MechanicalElevation,
    Skew,
    MotorAngle,
    State,
    Count
};

// The columns with their captions in the language in force.
std::vector<TListColumn> PointingColumns();

// The held values of the row of `row` (its satellite in `db`), numbered `number`.
std::vector<QVariant> PointingRowValues(const TDatabase& db, const TPointingRow& row, int number);

// "ok", "under 10°" or "below the horizon", and beside it that a motor cannot turn that
// far, in the language in force.
QString PointingStateText(const TPointing& pointing);

// Why there is no declination, in the language in force ("no magnetic model", ...).
QString NoDeclinationText(const TDeclination& declination);

// An angle in hundredths of a degree, as the list holds it.
int Hundredths(double degrees);
