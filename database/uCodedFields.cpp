// The one table of the coded fields.
#include "uCodedFields.h"

#include <array>
#include <vector>

namespace {

using TTexts = std::span<const char* const>;

// Value texts and editor items where they are the same words.
constexpr const char* LNBTypeTexts[] = {"UNIVERSAL", "MDU", "SINGLE"};
constexpr const char* NoYes[] = {"NO", "YES"};
constexpr const char* LNBPowerTexts[] = {"OFF",       "13V",       "18V", "21V",
                                         "13V 22KHZ", "18V 22KHZ", "AUTO"};
// Same seven codes as LNBPowerTexts, only other words for the editor; Listed takes Count from the
// texts, so both arrays must keep the same length.
constexpr const char* LNBPowerItems[] = {"0V (OFF)",  "13V",       "18V", "21V",
                                         "13V 22KHz", "18V 22KHz", "AUTO"};
constexpr const char* DiseqcTypeTexts[] = {"NONE",       "TONE BURST",       "DISEQC 1.0",
                                           "DISEQC 1.1", "DISEQC 1.2 MOTOR", "USALS MOTOR",
                                           "UNICABLE",   "UNICABLE II"};
constexpr const char* WestEast[] = {"W", "E"};
constexpr const char* PolarityTexts[] = {"VER", "HOR", "LEFT", "RIGHT"};
constexpr const char* PolarityItems[] = {"VERTICAL", "HORIZONTAL", "LEFT", "RIGHT"};
constexpr const char* TVRadio[] = {"TV", "RADIO"};
constexpr const char* VideoCodecTexts[] = {"MPEG2", "H.264"};
// Eight codes, several sharing a word; codes 8 and above show the OtherText "?".
constexpr const char* AudioCodecTexts[] = {"?",     "MPEG", "AC3",  "MPEG",
                                           "MPEG4", "AAC",  "AC3P", "AC3"};

// The device settings editor's lists (the meter's own menu words, UTF-8).
constexpr const char* AutoPowerOffItems[] = {"OFF",    "5 Min",  "10 Min",
                                             "20 Min", "30 Min", "60 Min"};
constexpr const char* BacklitItems[] = {"OFF", "5 Sec", "10 Sec", "15 Sec", "30 Sec"};
constexpr const char* PowerDisplayItems[] = {"dBm", "dBuV", "dbmV"};
// Fifteen entries, so Language has Count 15 and code 15 or above has no text of its own.
constexpr const char* LanguageItems[] = {
    "English",    "Türkçe",   "DEUTSCH", "FRANÇAIS", "Español", "Português", "Russian", "Arabic",
    "Nederlands", "Italiano", "Serbian", "Italian",  "L13",     "L14",       "L15"};
constexpr const char* OSDDelayItems[] = {"1 Sec", "2 Sec", "3 Sec", "4 Sec", "5 Sec", "10 Sec"};
constexpr const char* SoundEffectsItems[] = {"OFF", "Search Only", "Search + Short Sounds",
                                             "Search + Long Sounds"};
// Loop counts 4 to 32: code = count - 4.
constexpr const char* AutoLoopCountItems[] = {
    "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18",
    "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
constexpr const char* RfLevelAdjItems[] = {"0 dB", "+5 dB", "-5 dB"};
constexpr const char* OffOn[] = {"OFF", "ON"};
constexpr const char* AspectItems[] = {"AUTO", "16:9 WIDESCREEN", "4:3 NORMAL"};

// The settings sliders: 0 to 20, no list.
constexpr unsigned SliderCodes = 21;

// Count is the number of value texts; Wraps is false, so every code from Count on shows `other`
// (Polarity 5 reads "VER").
constexpr TCodedField Listed(const char* name, TTexts texts, const char* other, TTexts items) {
    return {name, unsigned(texts.size()), texts, other, false, items};
}
// Texts stay empty, so CodeText gives "" for every code of a settings field; only Count and the
// editor list come from the items.
constexpr TCodedField Setting(const char* name, TTexts items) {
    return {name, unsigned(items.size()), {}, "", false, items};
}
// Codes 0 to 20 count as having a text of their own (HasTextOfItsOwn), yet CodeText gives "" for
// them, as there are no texts.
constexpr TCodedField Slider(const char* name) {
    return {name, SliderCodes, {}, "", false, {}};
}

// In the order of TCodedFieldId.
constexpr TCodedField Fields[] = {
    Listed("LNBType", LNBTypeTexts, "SINGLE", LNBTypeTexts),
    Listed("Circular", NoYes, "NO", NoYes),
    Listed("LNBPower", LNBPowerTexts, "OFF", LNBPowerItems),
    Listed("Editable", NoYes, "NO", {}),
    Listed("DiseqcType", DiseqcTypeTexts, "NONE", DiseqcTypeTexts),
    Listed("Orbit", WestEast, "W", WestEast),
    Listed("Polarity", PolarityTexts, "VER", PolarityItems),
    Listed("Radio", TVRadio, "RADIO", TVRadio),
    Listed("VideoCodec", VideoCodecTexts, "?", VideoCodecTexts),
    Listed("AudioCodec", AudioCodecTexts, "?", AudioCodecTexts),
    Setting("AutoPowerOff", AutoPowerOffItems),
    Setting("Backlit", BacklitItems),
    Setting("PowerDisplay", PowerDisplayItems),
    Setting("Language", LanguageItems),
    Setting("OSDDelay", OSDDelayItems),
    Slider("Transparency"),
    Slider("Contrast"),
    Slider("Color"),
    Slider("Brightness"),
    Slider("Volume"),
    Setting("SoundEffects", SoundEffectsItems),
    Setting("AutoLoopCount", AutoLoopCountItems),
    Setting("RfLevelAdj", RfLevelAdjItems),
    Setting("LNBBoost", OffOn),
    Setting("Aspect", AspectItems),
    Setting("Dolby", OffOn),
};
// Checks only that there is one entry per id up to Dolby, so CodedField's index stays inside the
// array; the order is not checked.
static_assert(std::size(Fields) == size_t(TCodedFieldId::Dolby) + 1);

// The port list of one DiSEqC type.
struct TPortList {
    // Own the port words; Texts and Field's spans point into these strings.
    std::vector<std::string> Words;
    std::vector<const char*> Texts;
    TCodedField Field{};
};

// Numbered("PORT ", 3) gives "PORT 1", "PORT 2", "PORT 3"; a count of 0 gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, unsigned count) {
    std::vector<std::string> out;
    for (unsigned n = 1; n <= count; ++n)
        out.push_back(prefix + std::to_string(n));
    return out;
}

// Built in place once: the texts point into the words, which never move afterwards.
const std::array<TPortList, 8>& PortLists() {
    // A static array: its elements and their vectors stay in place for the program's life, which
    // keeps the spans handed out by DiseqcPortField valid.
    static std::array<TPortList, 8> all;
    // A static local is initialized once, even with concurrent first calls, so the lists are built
    // exactly once.
    static const bool built = [] {
        auto set = [](unsigned type, std::vector<std::string> words) {
            TPortList& l = all[type];
            l.Words = std::move(words);
            // The pointers are taken after the words are moved into l.Words; pointers into the
            // local `words` would dangle for short strings kept inside the string object.
            for (const std::string& w : l.Words)
                l.Texts.push_back(w.c_str());
            // Wraps is set: every Count here (2, 4, 16, 16, 64) is a power of two, so a high code
            // masks into range, e.g. type 2 code 5 gives 5 & 3 = 1, "PORT B".
            l.Field = {"DiseqcPort", unsigned(l.Texts.size()), l.Texts, "", true, l.Texts};
        };
        // Type 0 (NONE): the editor hides the port and stores 0.
        all[0].Words = {""};
        // Count 1 with Wraps: every code masks with 0 to the single empty text; no editor items,
        // so no list shows the port.
        all[0].Texts = {all[0].Words[0].c_str()};
        all[0].Field = {"DiseqcPort", 1, all[0].Texts, "", true, {}};
        set(1, {"TONE A", "TONE B"});
        set(2, {"PORT A", "PORT B", "PORT C", "PORT D"});
        for (unsigned type : {3u, 4u, 5u}) // DISEQC 1.1, 1.2 MOTOR, USALS MOTOR
            set(type, Numbered("PORT ", 16));
        // sides(8) gives "SAT A MODE 1" to "SAT A MODE 8", then "SAT B MODE 1" to "SAT B MODE 8";
        // code 9 is "SAT B MODE 2".
        auto sides = [](unsigned perSide) {
            std::vector<std::string> words = Numbered("SAT A MODE ", perSide);
            for (std::string& w : Numbered("SAT B MODE ", perSide))
                words.push_back(std::move(w));
            return words;
        };
        set(6, sides(8));  // UNICABLE
        set(7, sides(32)); // UNICABLE II
        // The value only makes the lambda run once, as part of the static's initialization.
        return true;
    }();
    (void)built;
    return all;
}

} // namespace

const TCodedField& CodedField(TCodedFieldId id) {
    return Fields[size_t(id)];
}

std::span<const TCodedField> CodedFields() {
    return Fields;
}

const TCodedField& DiseqcPortField(unsigned diseqcType) {
    const auto& lists = PortLists();
    // Types 8 and above fall back to type 0's field, so their port reads as the single empty code.
    return lists[diseqcType < lists.size() ? diseqcType : 0].Field;
}

// The order of the tests: no texts gives "", a code in range its own text, a wrapping field the
// masked text, any other code OtherText (LNBPower 9 gives "OFF").
std::string CodeText(const TCodedField& field, unsigned code) {
    if (field.Texts.empty())
        return {};
    if (code < field.Texts.size())
        return field.Texts[code];
    if (field.Wraps)
        return field.Texts[code & (field.Count - 1)];
    return field.OtherText;
}
