// Sites: the installations an installer prepares, kept in the sites file of the
// configuration folder. On the left the sites (New, Duplicate, Delete, Import... a site file
// from a colleague, Export... the chosen site to hand on); on the right the chosen site's
// fields, its switching (per satellite position: LNB, DiSEqC type and port, LNB power) with
// "Take from database" and "Apply to database...", and below the pointing list: where to
// point the dish at the site to each satellite of the database on a date (sortable,
// filterable, exportable and copyable like the other lists), and the job card.
//
// Every change is written to the sites file at once, through the safe writer; a field that
// is refused keeps the site as it was and says why beneath the fields. A sites file that
// cannot be read is left as it is: the window says why and changes nothing.
#pragma once

#include "uDialogLook.h"
#include "uPointing.h"
#include "uSites.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class TDocument;
class TListView;
struct TFileDialog;

class TSitesWindow : public TLookDialog {
    Q_OBJECT
public:
    enum TField { SiteName, Customer, Latitude, Longitude, Altitude, Offset, Notes };
    enum TSwitchingColumn { SwPosition, SwSatellite, SwLNB, SwDiseqcType, SwDiseqcPort, SwPower };

    // `sitesFile`: the file the sites are kept in; `transponders`: the TP List's records as it
    // shows them when it has a filter (the transponders to measure), else none.
    TSitesWindow(QWidget* parent, TDocument& document, const QString& sitesFile,
                 const QString& databaseFile, std::vector<int> transponders = {});
    ~TSitesWindow() override;

    const std::vector<TSite>& Sites() const { return Sites_; }
    int Current() const { return Current_; } // -1: none
    // The file could not be read: nothing is shown, nothing written.
    bool IsReadOnly() const { return ReadOnly; }
    const QString& SitesFile() const { return File; }

    // As the user does it.
    void SelectSite(int index);
    void NewSite();
    void DuplicateSite();
    bool DeleteSite(); // asks first
    // A field typed and left: true when taken; else the site stays as it was and
    // FieldError() says why. A geo: link pasted into the latitude sets the longitude too
    // (and the altitude when it gives one).
    bool SetField(TField field, const QString& text);
    QString FieldText(TField field) const;
    QString FieldError() const;
    void SetDate(const QDate& date);
    QDate Date() const { return Date_; }
    // Adds the sites of another sites file; a name already here gets " (2)"... Says what
    // was imported; a file that cannot be read changes nothing and says why.
    bool ImportSitesFile(const QString& fileName);
    // The chosen site alone as a sites file.
    bool ExportSite(const QString& fileName);
    // The database's switching becomes the site's (asks first when the site has some).
    bool TakeSwitching();
    void RemoveSwitching(int entry);
    // Shows what the site's switching would change in the database (the compare window);
    // Take changes it as one step. True when the tables changed.
    bool ApplyToDatabase();
    // The job card of the chosen site as a PDF file / printed through the preview.
    bool WriteJobCard(const QString& fileName);
    bool PrintJobCard();

    QListWidget* SiteList() const { return List; }
    QTableWidget* SwitchingTable() const { return Switching; }
    TListView* PointingList() const { return Pointing; }
    QString DeclinationText() const;
    // The pointing table of the chosen site on the date (empty without a site).
    const TPointingTable& PointingTable() const { return Table; }
    const std::vector<int>& Transponders() const { return Measure; }

    // The Export to Excel dialog's title and file types, for the pointing list's export.
    void SetExportDialog(const TFileDialog& dialog);

    // Tests answer the window through this; normally it is shown modally.
    static std::function<void(TSitesWindow&)>& Runner();
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSitesColumn(QWidget* parent);
    QWidget* BuildSiteFields(QWidget* parent);
    QWidget* BuildPointing(QWidget* parent);
    void ShowSites();
    void ShowSite();
    void ShowSwitching();
    void ShowPointing();
    bool Save();
    QString UniqueName(const QString& wanted) const;
    void ChooseImport();
    void ChooseExport();
    void ExportPointing();
    void ChooseJobCardPdf();
    TSite* Site();
    // Inside a catch block: the exception's message in a warning box, within the text
    // `constant` (its %1) when one is given.
    void ShowFailure(const char* constant = nullptr);
    struct TJobCardSource JobCardSource() const;

    TDocument& Document;
    const QString File;
    const QString DatabaseFile;
    std::vector<int> Measure;
    std::vector<TSite> Sites_;
    int Current_ = -1;
    bool ReadOnly = false;
    bool Showing = false;
    QDate Date_;
    std::unique_ptr<TMagneticModel> Model;
    TPointingTable Table;
    std::unique_ptr<TFileDialog> SiteFileDialog, ExportDialog, PdfDialog;

    QSplitter* Split = nullptr;
    QListWidget* List = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* DuplicateButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QWidget* Fields = nullptr;
    QLineEdit* Edits[Notes] = {};
    QPlainTextEdit* NotesEdit = nullptr;
    QLabel* Error = nullptr;
    QTableWidget* Switching = nullptr;
    QLabel* SwitchingNote = nullptr;
    QPushButton* TakeButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QDateEdit* DateEdit = nullptr;
    QLabel* Declination = nullptr;
    QLabel* MeasureNote = nullptr;
    TListView* Pointing = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* ExportListButton = nullptr;
};

// The sites file the window and `qm72tr-cli point --site` use: sites.ini in the
// configuration folder.
QString DefaultSitesFile();

// Opens the Sites window over `owner` for the document's database.
// `exportDialog`: the main window's Export to Excel dialog, whose title and file types the
// pointing list's export uses.
void OpenSitesWindow(QWidget* owner, TDocument& document, const QString& databaseFile,
                     std::vector<int> transponders, const TFileDialog& exportDialog);
