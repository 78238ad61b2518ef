/*
 * Finds the languages offered by translation files, switches the program between them and rewrites
 * every open window. The manager keeps the available languages (position 0 being the built-in
 * 1033), the current language and its whole translation. Each window's TDKLanguageController joins
 * the manager on construction and leaves on destruction, so the manager holds the live windows in
 * creation order. ApplyLanguage reads the target file, sets the constants through SetLangConst and
 * then calls Translate on each joined controller, which feeds every entry's setter and fires
 * OnLanguageChanged.
 */
#include "uLangManager.h"

#include "uLangCatalogue.h"
#include "uLangConstTable.h"
#include "uLangConsts.h"
#include "uQtTranslations.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

// ---- TLangManager -------------------------------------------------------------------

TLangManager::~TLangManager() {
    // Controllers can outlive the manager; their Manager is set to null so that their destructors
    // do not call Leave on a destroyed object.
    for (TDKLanguageController* c : Controllers)
        c->Manager = nullptr;
}

TLangManager& LangManager() {
    static TLangManager manager;
    return manager;
}

void TLangManager::ScanFolder(const QString& folder, const QString& mask, bool recursive,
                              int& accepted) {
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        uint16_t id = 0;
        try {
            // The whole file is read and parsed here, only to learn its LANGID.
            id = ReadTranslationFile(dir.filePath(name)).LangID;
        } catch (const TTranslationError&) {
            continue; // a file that cannot be read offers no language
        }
        if (id == 0)
            continue;
        ++accepted;
        if (id == DefaultLangID)
            continue;
        auto it =
            std::find_if(Langs.begin(), Langs.end(), [id](const TLang& l) { return l.ID == id; });
        // A later file of a language already listed replaces the path but keeps the language's
        // position.
        if (it != Langs.end())
            it->File = dir.filePath(name);
        else
            Langs.push_back({id, dir.filePath(name)});
    }
    if (!recursive)
        return;
    // Symbolic links to folders are not listed, so the recursion never follows a link back to a
    // parent folder.
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden,
                      QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders)
        ScanFolder(dir.filePath(sub), mask, true, accepted);
}

int TLangManager::FindLangFiles(const QString& folder, const QString& mask, bool recursive) {
    int accepted = 0;
    ScanFolder(folder, mask, recursive, accepted);
    return accepted;
}

int TLangManager::LangCount() const {
    return int(Langs.size()) + 1;
}

uint16_t TLangManager::LangIDAt(int index) const {
    if (index == 0)
        return DefaultLangID;
    return index > 0 && index < LangCount() ? Langs[size_t(index - 1)].ID : 0;
}

QString TLangManager::LangFileAt(int index) const {
    return index > 0 && index < LangCount() ? Langs[size_t(index - 1)].File : QString();
}

int TLangManager::IndexOfLangID(uint16_t id) const {
    if (id == DefaultLangID)
        return 0;
    for (size_t i = 0; i < Langs.size(); ++i)
        if (Langs[i].ID == id)
            return int(i) + 1;
    return -1;
}

void TLangManager::ApplyLanguage(uint16_t id) {
    // 1. The target and its translation, read completely before anything changes.
    uint16_t target = DefaultLangID;
    std::optional<TTranslationFile> translation;
    // IndexOfLangID gives -1 for an unknown id, so only an available language other than 1033 is
    // read. Any other id falls back to 1033 without an error.
    if (const int position = IndexOfLangID(id); id != DefaultLangID && position > 0) {
        // The file is read into a local optional, so if it throws, Current, Translation and the
        // constants still hold the previous language.
        translation = ReadTranslationFile(Langs[size_t(position - 1)].File);
        target = id;
    }
    // 2. Nothing to do for the current language.
    if (target == Current)
        return;
    // 3. The target becomes current, Qt's own texts (buttons of message boxes, file
    //    dialogs) with it.
    Current = target;
    Translation = std::move(translation);
    ApplyQtTranslation(Current);
    // 4. Constants: the translation's text, or the built-in one (an empty value counts
    //    as no translation).
    for (int i = 0; i < AllLangConstCount; ++i) {
        // Constants are found in the file by name without regard to case; index i is the same as
        // in the constant table.
        const QString* text = Translation ? Translation->Constant(LangConstName(i)) : nullptr;
        SetLangConst(i, text && !text->isEmpty() ? *text : QString());
    }
    // 5. Windows in creation order. A handler may create or destroy windows: serve the
    //    controllers joined when the switch began that are still joined.
    const std::vector<TDKLanguageController*> snapshot = Controllers;
    for (TDKLanguageController* c : snapshot)
        if (std::find(Controllers.begin(), Controllers.end(), c) != Controllers.end())
            Translate(*c);
}

void TLangManager::Reset() {
    // Reset rewrites no window, so a joined window would go on showing a language that is no
    // longer current.
    if (!Controllers.empty())
        throw std::logic_error("the language manager cannot start afresh while windows use it");
    Langs.clear();
    Current = DefaultLangID;
    Translation.reset();
    ApplyQtTranslation(Current);
    ResetLangConsts();
}

void TLangManager::Join(TDKLanguageController* controller) {
    Controllers.push_back(controller);
}

void TLangManager::Leave(TDKLanguageController* controller) {
    Controllers.erase(std::remove(Controllers.begin(), Controllers.end(), controller),
                      Controllers.end());
}

void TLangManager::Translate(TDKLanguageController& controller) const {
    // With no translation in force the section is null, so every entry gets its designed value; a
    // switch back to 1033 restores the windows this way.
    const TTranslationSection* section =
        Translation ? Translation->Window(controller.Section) : nullptr;
    for (const TDKLanguageController::TEntry& e : controller.Entries) {
        const QString* text = nullptr;
        if (section) {
            auto it = section->Texts.find(e.ID);
            // An empty translated text counts as untranslated, as it does for the constants.
            if (it != section->Texts.end() && !it->second.isEmpty())
                text = &it->second;
        }
        e.Setter(text ? *text : e.Designed);
    }
    if (controller.OnLanguageChanged)
        controller.OnLanguageChanged();
}

// ---- TDKLanguageController ----------------------------------------------------------

TDKLanguageController::TDKLanguageController(const QString& sectionName, TLangManager& manager)
    : Section(sectionName), Manager(&manager) {
    // From here on every switch serves the controller, even before Loaded is called.
    Manager->Join(this);
}

TDKLanguageController::~TDKLanguageController() {
    if (Manager)
        Manager->Leave(this);
}

void TDKLanguageController::Add(int id, TSetter setter, const QString& designedValue) {
    if (id <= 0)
        throw std::invalid_argument(QStringLiteral("%1: a translatable ID must be positive, not %2")
                                        .arg(Section)
                                        .arg(id)
                                        .toStdString());
    // A null DesignedValue means the ID has no entry yet. This check comes before the setter
    // check, so a duplicate is reported even when its setter is empty.
    if (!DesignedValue(id).isNull())
        throw std::invalid_argument(
            QStringLiteral("%1: ID %2 is added twice").arg(Section).arg(id).toStdString());
    if (!setter)
        throw std::invalid_argument(
            QStringLiteral("%1: ID %2 has no setter").arg(Section).arg(id).toStdString());
    // A null designed value is stored as an empty string, so that a null DesignedValue is left to
    // mean only that an ID is absent, as the duplicate check needs.
    Entries.push_back({id, std::move(setter),
                       designedValue.isNull() ? QString(QLatin1String("")) : designedValue});
}

void TDKLanguageController::Add(int id, TSetter setter) {
    const TCatalogueEntry* entry = CatalogueEntry(Section, id);
    if (!entry)
        throw std::invalid_argument(QStringLiteral("%1 has no translatable ID %2 in the catalogue")
                                        .arg(Section)
                                        .arg(id)
                                        .toStdString());
    Add(id, std::move(setter), QString::fromUtf8(entry->DesignedText));
}

void TDKLanguageController::Loaded() {
    if (Manager && Manager->CurrentLangID() != TLangManager::DefaultLangID)
        Manager->Translate(*this);
}

QString TDKLanguageController::DesignedValue(int id) const {
    for (const TEntry& e : Entries)
        if (e.ID == id)
            return e.Designed;
    return QString();
}
