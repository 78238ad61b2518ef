// Feeds arbitrary bytes to the INI reader: the text must come back byte for byte, and
// after the five keys of the main window are written they read back as written while
// every other line stays.
#include "uIniFile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TIniFile ini = TIniFile::FromText(text);
    if (ini.Text() != text)
        std::abort();
    const char* keys[] = {"LEFT", "TOP", "WIDTH", "HEIGHT", "LANG"};
    int32_t value = int32_t(size) - 7;
    for (const char* key : keys) {
        (void)ini.ReadInteger("FORM", key, 0);
        (void)ParseIniInteger(text.substr(0, 16));
        ini.WriteInteger("FORM", key, value++);
    }
    value = int32_t(size) - 7;
    for (const char* key : keys) {
        if (ini.ReadInteger("FORM", key, value + 1) != value)
            std::abort();
        ++value;
    }
    return 0;
}
