// Apply a site's switching to the database: the compare window with the database open (A)
// and what it would be with the site's switching applied (B): the satellites whose LNB,
// DiSEqC type, port or LNB power would change, fields old -> new, every box checked. The
// positions the site names that the database has no satellite at are listed above, not
// invented. "Take checked" takes the checked satellites as one step of the history.
#pragma once

#include "uCompareWindow.h"
#include "uSites.h"

#include <functional>

class TApplySiteWindow : public TCompareWindow {
    Q_OBJECT
public:
    // `applied`: the database with the switching applied, and what ApplySwitching said.
    TApplySiteWindow(QWidget* parent, TDocument& document, const TSite& site,
                     std::unique_ptr<const TDatabase> applied, const TSwitchingApplied& result);

    const TSwitchingApplied& Result() const { return Result_; }
    // The note of the positions left out (empty when none).
    QString MissingText() const;

    static std::function<void(TApplySiteWindow&)>& Runner();
    void Run();

protected:
    bool CheckedAtFirst(const TDifference&) const override { return true; }
    QString SummaryOf(unsigned changed, unsigned onlyInA, unsigned onlyInB) const override;
    QString SameText() const override;
    bool ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>& taken) override;

private:
    const TSite Site;
    const TSwitchingApplied Result_;
};

// Works out what the site's switching would change and shows it over `owner`; a profile
// that names an LNB the database lacks changes nothing and says why. True when the tables
// changed.
bool ApplySiteToDatabase(QWidget* owner, TDocument& document, const TSite& site);
