// The language manager and the windows' language controllers.
//
// A window translates itself like this:
//
//     dkLC = std::make_unique<TDKLanguageController>(QStringLiteral("F_LNB"));
//     dkLC->Add(12, [this](const QString& t) { LabelName->setText(t); });   // designed text from
//     the catalogue dkLC->Add(33, [this](const QString& t) { SetItems(cxCB_LNB_Type, TextLines(t));
//     }); dkLC->OnLanguageChanged = [this] { ... };                              // optional
//     dkLC->Loaded();   // translated at once when a language other than 1033 is current
//
// Every ApplyLanguage that changes the language then calls each setter again with the
// translation of its ID from the window's section, or with the designed value when the
// file has none (or an empty one), and then fires OnLanguageChanged. Controllers are
// served in the order of their creation; a destroyed controller leaves the manager.
#pragma once

#include "uTranslationFile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TDKLanguageController;

class TLangManager {
public:
    static constexpr uint16_t DefaultLangID = 1033; // the built-in language, English

    TLangManager() = default;
    ~TLangManager(); // the controllers still joined are detached
    TLangManager(const TLangManager&) = delete;
    TLangManager& operator=(const TLangManager&) = delete;

    // Accepts the translation files matching `mask` ("*.lng"; compared
    // without regard to case) in `folder` (and its subfolders when `recursive`). Names
    // are taken in ascending order without regard to case (the order Windows' file
    // system lists them in); a folder's files come before its subfolders. A file whose
    // LANGID is 0 (missing, not a number) or that cannot be read is not accepted; 1033
    // is accepted and counted but adds no language; a language already available is
    // served from now on by the file accepted last. Returns the number of files
    // accepted by this call. Calls add up.
    int FindLangFiles(const QString& folder, const QString& mask, bool recursive);

    // The available languages: position 0 is 1033, then one per language of the files.
    int LangCount() const;
    uint16_t LangIDAt(int index) const;   // 0 for a position out of range
    QString LangFileAt(int index) const;  // the file serving the language; empty for 0
    int IndexOfLangID(uint16_t id) const; // -1 when not available

    // Makes a language current. 1033 or an id that is not available gives
    // the built-in language. The target's file is read completely first; when that
    // fails, TTranslationError is thrown and nothing has changed. If the target is
    // already current nothing is written and no event fires. Otherwise the 68
    // constants take the translation's texts (or their built-in ones), and every
    // controller, in creation order, is rewritten and fires OnLanguageChanged.
    // An exception from a setter or a handler ends the switch there and propagates.
    void ApplyLanguage(uint16_t id);

    uint16_t CurrentLangID() const { return Current; }
    // The translation in force; nullptr while the built-in language is current.
    const TTranslationFile* CurrentTranslation() const {
        return Translation ? &*Translation : nullptr;
    }

private:
    friend class TDKLanguageController;
    void Join(TDKLanguageController* controller);
    void Leave(TDKLanguageController* controller);
    void Translate(TDKLanguageController& controller) const;
    void ScanFolder(const QString& folder, const QString& mask, bool recursive, int& accepted);

    struct TLang {
        uint16_t ID;
        QString File;
    };
    std::vector<TLang> Langs; // positions 1 onward
    uint16_t Current = DefaultLangID;
    std::optional<TTranslationFile> Translation;
    std::vector<TDKLanguageController*> Controllers; // creation order
};

// The one language manager of the program, created on first use.
TLangManager& LangManager();

// A window's translatable properties: entries of ID, setter and designed value.
class TDKLanguageController {
public:
    using TSetter = std::function<void(const QString&)>;

    // Joins the manager. `sectionName` is the window's name ("f_main", "F_LNB", ...).
    explicit TDKLanguageController(const QString& sectionName,
                                   TLangManager& manager = LangManager());
    ~TDKLanguageController(); // leaves the manager
    TDKLanguageController(const TDKLanguageController&) = delete;
    TDKLanguageController& operator=(const TDKLanguageController&) = delete;

    const QString& SectionName() const { return Section; }

    // Adds an entry; the designed value is taken now. The ID must be positive and not
    // yet added (std::invalid_argument otherwise). Nothing is written until a switch
    // (or Loaded()).
    void Add(int id, TSetter setter, const QString& designedValue);
    // The same with the designed value of the catalogue (uLangCatalogue.h); an ID the
    // catalogue does not hold for this window throws std::invalid_argument.
    void Add(int id, TSetter setter);

    // Call once after the entries are added: when a language other than
    // the built-in one is current, every entry is written and OnLanguageChanged fires.
    void Loaded();

    // Fired after the window's entries have been written again.
    std::function<void()> OnLanguageChanged;

    int EntryCount() const { return int(Entries.size()); }
    QString DesignedValue(int id) const; // null when the ID has no entry

private:
    friend class TLangManager;
    struct TEntry {
        int ID;
        TSetter Setter;
        QString Designed;
    };
    QString Section;
    TLangManager* Manager;
    std::vector<TEntry> Entries;
};
