// Qt's own texts (the buttons of message boxes, the file dialogs) in the language in
// force: the translations of the Qt base module for that language, as the system's Qt
// installs them (Debian: qt6-translations-l10n), switched with the program's language.
#pragma once

#include <QString>

#include <cstdint>

// Installs Qt's translation for the language of `langId` into the application (and
// removes the one installed before); the built-in language 1033, a language Qt has no
// translation for, or no application object leave Qt's own English texts. True when a
// translation is in force afterwards.
bool ApplyQtTranslation(uint16_t langId);

// The folder Qt's translations are read from.
QString QtTranslationsFolder();
