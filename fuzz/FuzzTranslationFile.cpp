// Feeds arbitrary bytes to the translation-file reader; what it accepts is written and
// read again, and a second write and read must give the same content (the first may
// still turn a lone CR or LF of a value into CR LF), and the checker must cope with it.
#include "uTranslationFile.h"

#include <cstdlib>

namespace {

bool SameContent(const TTranslationFile& a, const TTranslationFile& b) {
    if (a.Header != b.Header || a.LangID != b.LangID || a.HasLangID != b.HasLangID ||
        a.Windows.size() != b.Windows.size() || a.Constants.size() != b.Constants.size())
        return false;
    for (size_t i = 0; i < a.Windows.size(); ++i)
        if (a.Windows[i].Name != b.Windows[i].Name || a.Windows[i].Texts != b.Windows[i].Texts)
            return false;
    for (size_t i = 0; i < a.Constants.size(); ++i)
        if (a.Constants[i].Name != b.Constants[i].Name ||
            a.Constants[i].Text != b.Constants[i].Text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TTranslationFile file;
    try {
        file = ReadTranslation({data, size});
    } catch (const TTranslationError&) {
        return 0;
    }
    (void)CheckTranslation(file);
    const TTranslationFile first = ReadTranslation(WriteTranslation(file));
    const TTranslationFile second = ReadTranslation(WriteTranslation(first));
    if (!SameContent(first, second) || first.Windows.size() != file.Windows.size() ||
        first.Constants.size() != file.Constants.size() || first.LangID != file.LangID)
        std::abort();
    return 0;
}
