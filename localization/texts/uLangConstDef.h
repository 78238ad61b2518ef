// One localized constant: its name and its built-in text.
#pragma once

struct TLangConstDef {
    const char* Name;
    const char* BuiltIn; // UTF-8
};
