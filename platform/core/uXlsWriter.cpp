// BIFF8 records written by hand; the compound-file container by libgsf.
#include "uXlsWriter.h"

#include "uFileIO.h"
#include "uSafeFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace {

// Record ids.
constexpr uint16_t RecBOF = 0x0809;
constexpr uint16_t RecEOF = 0x000A;
constexpr uint16_t RecCodePage = 0x0042;
constexpr uint16_t RecWindow1 = 0x003D;
constexpr uint16_t RecFont = 0x0031;
constexpr uint16_t RecXF = 0x00E0;
constexpr uint16_t RecStyle = 0x0293;
constexpr uint16_t RecBoundSheet = 0x0085;
constexpr uint16_t RecSST = 0x00FC;
constexpr uint16_t RecExtSST = 0x00FF;
constexpr uint16_t RecContinue = 0x003C;
constexpr uint16_t RecColInfo = 0x007D;
constexpr uint16_t RecDimensions = 0x0200;
constexpr uint16_t RecLabelSST = 0x00FD;
constexpr uint16_t RecBlank = 0x0201;
constexpr uint16_t RecWindow2 = 0x023E;

// Longest data of one record; longer content goes on in CONTINUE records.
constexpr size_t MaxRecordData = 8224;

constexpr uint16_t BOFGlobals = 0x0005;
constexpr uint16_t BOFWorksheet = 0x0010;

// XFs 0 to 15 are style XFs, 16 the one cell XF every cell uses.
constexpr int StyleXFCount = 16;
constexpr uint16_t CellXF = 16;

// Font index 4 does not exist, so five FONT records give indices 0 to 3 and 5.
constexpr int FontCount = 5;

// The widest column BIFF8 allows, in characters.
constexpr int MaxColumnChars = 255;

// Writes records into a byte buffer, all values little-endian.
class TBiffWriter {
public:
    std::vector<uint8_t> Bytes;

    void U8(unsigned v) { Bytes.push_back(uint8_t(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Characters of a string: one byte each when compressed, else UTF-16LE.
    void Chars(const QChar* text, qsizetype count, bool compressed) {
        for (qsizetype i = 0; i < count; ++i) {
            if (compressed)
                U8(text[i].unicode());
            else
                U16(text[i].unicode());
        }
    }

    void Begin(uint16_t id) {
        RecordStart = Bytes.size();
        U16(id);
        U16(0);
    }
    void End() {
        const size_t length = DataSize();
        Bytes[RecordStart + 2] = uint8_t(length & 0xFF);
        Bytes[RecordStart + 3] = uint8_t(length >> 8);
    }
    size_t DataSize() const { return Bytes.size() - RecordStart - 4; }
    size_t Room() const { return MaxRecordData - DataSize(); }
    size_t OffsetInRecord() const { return Bytes.size() - RecordStart; }

    // BOF of the globals or of a worksheet.
    void BOF(uint16_t type) {
        Begin(RecBOF);
        U16(0x0600); // BIFF8
        U16(type);
        U16(0x0DBB); // build
        U16(0x07CC); // year
        U32(0);      // history flags
        U32(6);      // lowest version that can read the file
        End();
    }
    void EmptyRecord(uint16_t id) {
        Begin(id);
        End();
    }

private:
    size_t RecordStart = 0;
};

// Every code unit at most U+00FF: the string can be stored one byte a character.
bool IsCompressible(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// A short string (FONT and BOUNDSHEET names): u8 count, u8 flags, characters.
void ShortString(TBiffWriter& w, const QString& text) {
    const bool compressed = IsCompressible(text);
    w.U8(unsigned(text.size()));
    w.U8(compressed ? 0 : 1);
    w.Chars(text.constData(), text.size(), compressed);
}

// The characters a column shows, for its width: a surrogate pair counts once.
int DisplayLength(const QString& text) {
    int length = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate())
            ++length;
    return length;
}

// The unique non-empty texts of the sheet in order of first use, and the SST index of
// every text cell, in the order the cells are written.
struct TSharedStrings {
    std::vector<QString> Unique;
    std::vector<uint32_t> CellIndex;

    explicit TSharedStrings(const TXlsSheet& sheet) {
        size_t cells = size_t(sheet.Captions.size());
        for (const QStringList& row : sheet.Rows)
            cells += size_t(row.size());
        // Keys are views of the sheet's texts, which outlive the map.
        std::unordered_map<std::u16string_view, uint32_t> index;
        index.reserve(cells);
        CellIndex.reserve(cells);
        auto add = [&](const QString& text) {
            if (text.isEmpty())
                return;
            const auto [it, added] = index.try_emplace(
                std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                    size_t(text.size())),
                uint32_t(Unique.size()));
            if (added)
                Unique.push_back(text);
            CellIndex.push_back(it->second);
        };
        for (const QString& text : sheet.Captions)
            add(text);
        for (const QStringList& row : sheet.Rows)
            for (const QString& text : row)
                add(text);
    }
};

// Where a bucket of strings starts, for EXTSST.
struct TBucketStart {
    uint32_t StreamOffset;
    uint16_t RecordOffset;
};

// SST and its CONTINUE records. A string's header and first character share a record;
// when they do not fit, the string starts a new CONTINUE. When a string's characters are
// split, the CONTINUE begins with the flags byte of the piece that follows. A surrogate
// pair is never split.
std::vector<TBucketStart> WriteSST(TBiffWriter& w, const TSharedStrings& strings,
                                   size_t bucketSize) {
    std::vector<TBucketStart> buckets;
    w.Begin(RecSST);
    w.U32(uint32_t(strings.CellIndex.size()));
    w.U32(uint32_t(strings.Unique.size()));
    auto nextRecord = [&w] {
        w.End();
        w.Begin(RecContinue);
    };
    for (size_t s = 0; s < strings.Unique.size(); ++s) {
        const QString& text = strings.Unique[s];
        const bool compressed = IsCompressible(text);
        const size_t charSize = compressed ? 1 : 2;
        // Strings are never empty here: the header needs its first character (both halves
        // of a surrogate pair) beside it.
        const size_t firstChar = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
        if (w.Room() < 3 + firstChar * charSize)
            nextRecord();
        if (s % bucketSize == 0)
            buckets.push_back({uint32_t(w.Bytes.size()), uint16_t(w.OffsetInRecord())});
        w.U16(unsigned(text.size()));
        w.U8(compressed ? 0 : 1);
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype take =
                std::min<qsizetype>(qsizetype(w.Room() / charSize), text.size() - done);
            if (take < text.size() - done && take > 0 && text[done + take - 1].isHighSurrogate())
                --take;
            if (take == 0) {
                nextRecord();
                w.U8(compressed ? 0 : 1);
                continue;
            }
            w.Chars(text.constData() + done, take, compressed);
            done += take;
        }
    }
    w.End();
    return buckets;
}

void WriteExtSST(TBiffWriter& w, size_t bucketSize, const std::vector<TBucketStart>& buckets) {
    w.Begin(RecExtSST);
    w.U16(unsigned(bucketSize));
    for (const TBucketStart& b : buckets) {
        w.U32(b.StreamOffset);
        w.U16(b.RecordOffset);
        w.U16(0);
    }
    w.End();
}

void WriteFonts(TBiffWriter& w) {
    for (int i = 0; i < FontCount; ++i) {
        w.Begin(RecFont);
        w.U16(200);    // 10 points, in twips
        w.U16(0);      // flags
        w.U16(0x7FFF); // automatic colour
        w.U16(400);    // normal weight
        w.U16(0);      // escapement
        w.U8(0);       // underline
        w.U8(0);       // family
        w.U8(0);       // character set
        w.U8(0);
        ShortString(w, QStringLiteral("Arial"));
        w.End();
    }
}

void WriteXFs(TBiffWriter& w) {
    for (int i = 0; i <= StyleXFCount; ++i) {
        const bool style = i < StyleXFCount;
        w.Begin(RecXF);
        w.U16(0);                       // font
        w.U16(0);                       // number format: General
        w.U16(style ? 0xFFF5 : 0x0001); // style XF / cell XF with parent style 0
        w.U8(0x20);                     // bottom aligned
        w.U8(0);                        // rotation
        w.U8(0);                        // indent
        w.U8(style ? 0xF4 : 0xF8);      // used attributes
        w.U32(0);                       // borders
        w.U32(0);                       // border colours
        w.U16(0x20C0);                  // pattern colours
        w.End();
    }
}

struct TSheetShape {
    int RowCount = 0;    // caption row included
    int ColumnCount = 0; // widest row
    std::vector<int> LongestText;
};

TSheetShape ShapeOf(const TXlsSheet& sheet) {
    TSheetShape shape;
    shape.RowCount = int(sheet.Rows.size()) + 1;
    auto measure = [&shape](const QStringList& row) {
        if (row.size() > shape.ColumnCount) {
            shape.ColumnCount = int(row.size());
            shape.LongestText.resize(size_t(row.size()), 0);
        }
        for (qsizetype c = 0; c < row.size(); ++c)
            shape.LongestText[size_t(c)] =
                std::max(shape.LongestText[size_t(c)], DisplayLength(row[c]));
    };
    measure(sheet.Captions);
    for (const QStringList& row : sheet.Rows)
        measure(row);
    return shape;
}

// The cells of one row; `nextString` walks the SST indices of the text cells.
void WriteRow(TBiffWriter& w, const uint32_t*& nextString, int row, const QStringList& texts) {
    for (qsizetype c = 0; c < texts.size(); ++c) {
        const bool blank = texts[c].isEmpty();
        w.Begin(blank ? RecBlank : RecLabelSST);
        w.U16(unsigned(row));
        w.U16(unsigned(c));
        w.U16(CellXF);
        if (!blank)
            w.U32(*nextString++);
        w.End();
    }
}

// Room for the longest text and a little margin.
int ColumnChars(int longestText) {
    return std::min(longestText + 2, MaxColumnChars);
}

void WriteWorksheet(TBiffWriter& w, const TXlsSheet& sheet, const TSharedStrings& strings) {
    const TSheetShape shape = ShapeOf(sheet);
    w.BOF(BOFWorksheet);
    for (int c = 0; c < shape.ColumnCount; ++c) {
        const int chars = ColumnChars(shape.LongestText[size_t(c)]);
        w.Begin(RecColInfo);
        w.U16(unsigned(c));
        w.U16(unsigned(c));
        w.U16(unsigned(chars * 256));
        w.U16(CellXF);
        w.U16(0); // options
        w.U16(0);
        w.End();
    }
    w.Begin(RecDimensions);
    w.U32(0);
    w.U32(uint32_t(shape.ColumnCount > 0 ? shape.RowCount : 0));
    w.U16(0);
    w.U16(unsigned(shape.ColumnCount));
    w.U16(0);
    w.End();
    const uint32_t* nextString = strings.CellIndex.data();
    WriteRow(w, nextString, 0, sheet.Captions);
    for (size_t r = 0; r < sheet.Rows.size(); ++r)
        WriteRow(w, nextString, int(r) + 1, sheet.Rows[r]);
    w.Begin(RecWindow2);
    w.U16(0x06B6); // grid, headers, zeros, default grid colour, outline, selected, paged
    w.U16(0);      // top row
    w.U16(0);      // left column
    w.U32(0x40);   // grid colour
    w.U16(0);
    w.U16(0);
    w.U32(0);
    w.End();
    w.EmptyRecord(RecEOF);
}

// Runs gsf_init once for the whole program.
void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Drops a GObject reference at the end of a scope.
template <typename T> struct TGObjectRef {
    T* Object;
    ~TGObjectRef() {
        if (Object)
            g_object_unref(Object);
    }
};

std::string GsfErrorText(GsfOutput* output, const char* what) {
    const GError* error = gsf_output_error(output);
    return std::string(what) + (error && error->message ? std::string(": ") + error->message : "");
}

} // namespace

ESheetWriteError::ESheetWriteError(const std::string& message, const std::string& fileName)
    : std::runtime_error(message), FileName(fileName) {}

EXlsWriteError::EXlsWriteError(const std::string& fileName, const std::string& reason)
    : ESheetWriteError("Cannot write the workbook \"" + fileName + "\": " + reason, fileName) {}

void CheckSheetLimits(const TXlsSheet& sheet, int maxRows, int maxColumns) {
    const QString& name = sheet.Name;
    if (name.isEmpty() || name.size() > 31)
        throw std::invalid_argument("the sheet name must have 1 to 31 characters");
    for (QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            throw std::invalid_argument("the sheet name must not contain []:*?/\\");
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        throw std::invalid_argument("the sheet name must not begin or end with '");
    if (sheet.Rows.size() + 1 > size_t(maxRows))
        throw std::invalid_argument("more than " + std::to_string(maxRows - 1) +
                                    " rows do not fit a worksheet");
    auto checkRow = [maxColumns](const QStringList& row) {
        if (row.size() > maxColumns)
            throw std::invalid_argument("more than " + std::to_string(maxColumns) +
                                        " columns do not fit a worksheet");
        for (const QString& text : row)
            if (text.size() > XlsMaxCellLength)
                throw std::invalid_argument("a cell text is longer than " +
                                            std::to_string(XlsMaxCellLength) + " characters");
    };
    checkRow(sheet.Captions);
    for (const QStringList& row : sheet.Rows)
        checkRow(row);
}

std::vector<int> SheetColumnChars(const TXlsSheet& sheet) {
    const TSheetShape shape = ShapeOf(sheet);
    std::vector<int> chars;
    chars.reserve(shape.LongestText.size());
    for (int longest : shape.LongestText)
        chars.push_back(ColumnChars(longest));
    return chars;
}

std::vector<uint8_t> XlsWorkbookStream(const TXlsSheet& sheet) {
    CheckSheetLimits(sheet, XlsMaxRows, XlsMaxColumns);
    const TSharedStrings strings(sheet);

    TBiffWriter w;
    // Globals, the shared strings at up to two bytes a character, 14 bytes a cell.
    size_t estimate = 4096 + 14 * strings.CellIndex.size();
    for (const QString& text : strings.Unique)
        estimate += 3 + 2 * size_t(text.size());
    w.Bytes.reserve(estimate);
    w.BOF(BOFGlobals);
    w.Begin(RecCodePage);
    w.U16(1200); // UTF-16
    w.End();
    w.Begin(RecWindow1);
    w.U16(0);      // x
    w.U16(0);      // y
    w.U16(0x4000); // width in twips
    w.U16(0x2000); // height in twips
    w.U16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    w.U16(0);      // active sheet
    w.U16(0);      // first visible tab
    w.U16(1);      // selected sheets
    w.U16(600);    // tab bar width ratio
    w.End();
    WriteFonts(w);
    WriteXFs(w);
    w.Begin(RecStyle);
    w.U16(0x8000); // built-in style of XF 0
    w.U8(0);       // Normal
    w.U8(0xFF);
    w.End();
    w.Begin(RecBoundSheet);
    const size_t sheetOffsetAt = w.Bytes.size();
    w.U32(0); // the worksheet's BOF offset, set below
    w.U8(0);  // visible
    w.U8(0);  // worksheet
    ShortString(w, sheet.Name);
    w.End();
    // Buckets for EXTSST: at least 8 strings each, at most 128 buckets.
    const size_t bucketSize = std::max<size_t>(8, (strings.Unique.size() + 127) / 128);
    const std::vector<TBucketStart> buckets = WriteSST(w, strings, bucketSize);
    WriteExtSST(w, bucketSize, buckets);
    w.EmptyRecord(RecEOF);

    const uint32_t sheetOffset = uint32_t(w.Bytes.size());
    for (int i = 0; i < 4; ++i)
        w.Bytes[sheetOffsetAt + size_t(i)] = uint8_t(sheetOffset >> (8 * i));
    WriteWorksheet(w, sheet, strings);
    return std::move(w.Bytes);
}

std::vector<uint8_t> XlsWorkbookFile(const TXlsSheet& sheet) {
    const std::vector<uint8_t> stream = XlsWorkbookStream(sheet);
    InitGsf();
    TGObjectRef<GsfOutput> sink{gsf_output_memory_new()};
    TGObjectRef<GsfOutfile> ole{gsf_outfile_msole_new(sink.Object)};
    // The class id of an Excel workbook on the root entry.
    static const guint8 ExcelClassId[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.Object), ExcelClassId);
    TGObjectRef<GsfOutput> workbook{gsf_outfile_new_child(ole.Object, "Workbook", FALSE)};
    if (!workbook.Object)
        throw std::runtime_error("the compound file refused the Workbook stream");
    if (!gsf_output_write(workbook.Object, stream.size(), stream.data()))
        throw std::runtime_error(GsfErrorText(workbook.Object, "writing the Workbook stream"));
    if (!gsf_output_close(workbook.Object))
        throw std::runtime_error(GsfErrorText(workbook.Object, "closing the Workbook stream"));
    if (!gsf_output_close(GSF_OUTPUT(ole.Object)))
        throw std::runtime_error(GsfErrorText(GSF_OUTPUT(ole.Object), "closing the compound file"));
    if (!gsf_output_is_closed(sink.Object) && !gsf_output_close(sink.Object))
        throw std::runtime_error(GsfErrorText(sink.Object, "closing the compound file"));
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.Object));
    const size_t size = size_t(gsf_output_size(sink.Object));
    return std::vector<uint8_t>(bytes, bytes + size);
}

void WriteXlsWorkbook(const std::string& fileName, const TXlsSheet& sheet) {
    std::vector<uint8_t> file;
    try {
        file = XlsWorkbookFile(sheet);
        SafeWriteFile(fileName, file);
    } catch (const std::exception& e) {
        throw EXlsWriteError(fileName, e.what());
    }
}
