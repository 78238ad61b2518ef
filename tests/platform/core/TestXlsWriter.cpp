/*
 * Checks the .xls writer by writing sheets with WriteXlsWorkbook, reading them back through the
 * read-back helpers, and comparing the sheet name, every cell and the column widths. Some tests
 * take the raw record stream from XlsWorkbookStream instead and split it into records with
 * RecordsOf. ReadSharedStrings then walks the SST and its CONTINUE records strictly, so the tests
 * can check the record order, how strings split across records and the EXTSST offsets. Other tests
 * check the worksheet limits, that a failed write leaves nothing behind and keeps an existing
 * file, and the default export names.
 */
#include "XlsReadBack.h"

#include "uExportNames.h"
#include "uXlsWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace xlstest;

namespace {

// One record of the workbook stream as RecordsOf splits it; Offset is what lets tests compare
// against the offsets the writer stores, such as the worksheet BOF pointer and the EXTSST entries.
struct TRecord {
    uint16_t Id;
    size_t Offset; // of the record header in the stream
    std::vector<uint8_t> Data;
};

// Little-endian 16-bit read; the caller must keep at + 1 inside d. Example: bytes 0x34, 0x12 give
// 0x1234.
unsigned U16At(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | (d[at + 1] << 8);
}
// Two 16-bit halves, low half first: bytes 78 56 34 12 give 0x12345678.
uint32_t U32At(const std::vector<uint8_t>& d, size_t at) {
    return U16At(d, at) | (uint32_t(U16At(d, at + 2)) << 16);
}

// Each record is a 4-byte header (16-bit id, then 16-bit data length) followed by that many data
// bytes, and the loop steps from header to header. Example: a 7-byte stream whose header gives
// length 3 yields one record and leaves at at 7.
std::vector<TRecord> RecordsOf(const std::vector<uint8_t>& stream) {
    std::vector<TRecord> records;
    size_t at = 0;
    while (at + 4 <= stream.size()) {
        const unsigned length = U16At(stream, at + 2);
        // A length running past the end stops the walk instead of reading out of range, and the
        // check below then reports the leftover bytes.
        if (at + 4 + length > stream.size())
            break;
        records.push_back({uint16_t(U16At(stream, at)), at,
                           std::vector<uint8_t>(stream.begin() + long(at) + 4,
                                                stream.begin() + long(at) + 4 + length)});
        at += 4 + length;
    }
    EXPECT_EQ(at, stream.size()) << "the stream does not end with a whole record";
    return records;
}

// Reads the shared strings as Excel does, strictly: a string's header and its first
// character share a record, a CONTINUE that goes on with a string's characters begins with
// a flags byte, and no record ends inside a surrogate pair.
struct TSharedStrings {
    std::vector<QString> Texts;
    std::vector<std::pair<size_t, size_t>> Starts; // stream offset, offset in its record
    int Split = 0;                                 // strings split across records
};

// The SST data begins with two 32-bit counts, and the second, the unique strings, drives the loop,
// which is why at starts at 8. Each string is a 16-bit character count, a flags byte whose bit 0
// means two bytes a character, then the characters.
TSharedStrings ReadSharedStrings(const std::vector<TRecord>& records) {
    TSharedStrings result;
    std::vector<QString>& strings = result.Texts;
    auto sst =
        std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == 0xFC; });
    if (sst == records.end()) {
        ADD_FAILURE() << "no SST";
        return result;
    }
    // Only the CONTINUE records directly after the SST belong to it; the first record with another
    // id ends the pieces.
    std::vector<const TRecord*> pieces{&*sst};
    for (auto it = sst + 1; it != records.end() && it->Id == 0x3C; ++it)
        pieces.push_back(&*it);
    const uint32_t unique = U32At(sst->Data, 4);
    size_t piece = 0, at = 8;
    for (uint32_t s = 0; s < unique; ++s) {
        // A string that ended exactly at a piece's end puts the next string's header at byte 0 of
        // the next piece.
        if (at == pieces[piece]->Data.size() && piece + 1 < pieces.size()) {
            ++piece; // the string starts a CONTINUE: no flags byte before its header
            at = 0;
        }
        const std::vector<uint8_t>& d = pieces[piece]->Data;
        // All three header bytes must lie in one piece.
        if (at + 3 > d.size()) {
            ADD_FAILURE() << "string " << s << ": header split across records";
            return result;
        }
        // The first value is the record's stream offset plus its 4-byte header plus the position
        // in the data; the second counts the header too, matching what EXTSST stores for a string.
        result.Starts.push_back({pieces[piece]->Offset + 4 + at, 4 + at});
        const unsigned count = U16At(d, at);
        unsigned flags = d[at + 2];
        at += 3;
        // Only bit 0 may be set, because this reader parses no rich-text runs or extended data.
        EXPECT_EQ(flags & ~1u, 0u) << "string " << s << ": rich text or extended flags";
        // A non-empty string must have at least its first character, one or two bytes, in the same
        // piece as its header.
        if (count > 0 && at + ((flags & 1) ? 2 : 1) > d.size()) {
            ADD_FAILURE() << "string " << s << ": first character not beside its header";
            return result;
        }
        QString text;
        bool split = false;
        // count is in 16-bit units, so a surrogate pair counts two, the same way text.size() does.
        while (unsigned(text.size()) < count) {
            const std::vector<uint8_t>& cur = pieces[piece]->Data;
            const size_t charSize = (flags & 1) ? 2 : 1;
            // When the next character does not fit, the string goes on in the next piece. Before
            // moving on, a high surrogate at the end of text means a pair was cut in two.
            if (at + charSize > cur.size()) {
                EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate())
                    << "string " << s << ": surrogate pair split";
                if (++piece >= pieces.size()) {
                    ADD_FAILURE() << "string " << s << ": SST ends early";
                    return result;
                }
                at = 0;
                // The new piece's first byte is a fresh flags byte, so charSize on the next pass
                // follows the new piece's width, which can differ from the header's.
                flags = pieces[piece]->Data[at++];
                EXPECT_EQ(flags & ~1u, 0u) << "string " << s << ": no flags byte after a split";
                split = true;
                continue;
            }
            text.append(QChar(char16_t(charSize == 2 ? U16At(cur, at) : cur[at])));
            at += charSize;
        }
        // Split counts strings, not breaks: a string spanning three pieces adds one.
        result.Split += split;
        strings.push_back(text);
    }
    // After the last string, every piece must have been used and the last one read to its end.
    EXPECT_EQ(piece + 1, pieces.size());
    EXPECT_EQ(at, pieces[piece]->Data.size()) << "bytes after the last string";
    return result;
}

class XlsWriterTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string PathOf(const char* name) const {
        return Dir.filePath(QString::fromUtf8(name)).toStdString();
    }

    // Writes the sheet and reads it back: the one sheet, its name and every cell.
    QJsonObject WriteAndCheck(const TXlsSheet& sheet) {
        return WriteAndCheckAt(PathOf("book.xls"), sheet);
    }
    // OnlySheet expects exactly one sheet in the read-back; the cells are compared with the
    // caption row first. The read-back object is returned so that callers can check widths or
    // nrows.
    QJsonObject WriteAndCheckAt(const std::string& path, const TXlsSheet& sheet) {
        WriteXlsWorkbook(path, sheet);
        const QJsonObject read = OnlySheet(ReadBack(path));
        EXPECT_EQ(read.value(QStringLiteral("name")).toString(), sheet.Name);
        ExpectCells(read, WithCaptions(sheet.Captions, sheet.Rows));
        return read;
    }
};

} // namespace

TEST_F(XlsWriterTest, EveryCellIsTextWithItsExactText) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("TP List");
    sheet.Captions = Strings({"No", "Satellite", "TP", "SID", "Frequency"});
    // Texts that look like numbers, dates or booleans stay the texts they are.
    sheet.Rows = {
        Strings({"1", "Astra 19.2E", "11362-H-22000", "00123", "11700 MHz"}),
        Strings({"2", "", "0-V-0", "65535", "1E5"}),
        Strings({"10", "Hot Bird 13E", "1/2", "TRUE", "  padded  "}),
        Strings({"11", "short row"}),
    };
    // Reading "00123" as a number would drop its leading zeros and fail the cell comparison; "1E5"
    // and "TRUE" fail the same way if converted.
    WriteAndCheck(sheet);
}

TEST_F(XlsWriterTest, UnicodeTextsAndSheetName) {
    TXlsSheet sheet;
    sheet.Name = QString::fromUtf8("Kanal listesi ış");
    sheet.Captions = Strings({"Uydu", "Kanal", "Yörünge"});
    sheet.Rows = {
        Strings({"Türksat 42E", "TRT Çocuk", "42.0° E"}),
        Strings({"Türksat 42E", "Kanal ış ğ İ Ş", "42,0° E"}),
        Strings({"Ямал 90E", "Первый канал", "90.0° E"}),
        Strings({"Eutelsat 36E", "Ελληνικά €", "36.0° E"}),
        Strings({"Emoji", "Sat \xF0\x9F\x93\xA1 dish", "\xF0\x9F\x9B\xB0"}),
    };
    // The emoji lie beyond 16 bits and so are surrogate pairs in the UTF-16 text.
    WriteAndCheck(sheet);
}

TEST_F(XlsWriterTest, FullChannelListOf10001Rows) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Channel List");
    sheet.Captions = Strings({"No", "Satellite", "TP", "Channel", "SID", "Video PID", "Audio PID",
                              "PCR PID", "TV / Radio", "Video Codec", "Audio Codec", "$"});
    // With the modulo terms, texts repeat across rows, for example 249 satellite names, every
    // fifth row RADIO and every third "$", while numbers such as the SID vary.
    for (int r = 0; r < 10001; ++r) {
        const QString n = QString::number(r);
        sheet.Rows.push_back(
            {QString::number(r + 1), QStringLiteral("Sat ") + QString::number(r % 249),
             QString::number(10700 + r % 2000) + QStringLiteral("-H-27500"),
             QString::fromUtf8("Kanal ş ") + n, QString::number(r * 7 % 65536),
             QString::number(r % 8191), QString::number((r + 1) % 8191), QString::number(r % 8191),
             r % 5 ? QStringLiteral("TV") : QStringLiteral("RADIO"), QStringLiteral("H.264"),
             QStringLiteral("MPEG"), r % 3 ? QStringLiteral("FTA") : QStringLiteral("$")});
    }
    WriteAndCheck(sheet);
}

// Three captions and no rows must read back as one row.
TEST_F(XlsWriterTest, EmptyListGivesTheCaptionRowOnly) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("LNB List");
    sheet.Captions = Strings({"No", "LNB Name", "LNB Type"});
    WriteAndCheck(sheet);

    // Not even captions: an empty sheet that still opens.
    TXlsSheet bare;
    // With no captions and no rows, nrows is 0.
    bare.Name = QStringLiteral("Empty");
    const std::string path = PathOf("bare.xls");
    WriteXlsWorkbook(path, bare);
    EXPECT_EQ(OnlySheet(ReadBack(path)).value(QStringLiteral("nrows")).toInt(), 0);
}

TEST_F(XlsWriterTest, LongTextsAndManyStringsSpanContinueRecords) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Long");
    sheet.Captions = Strings({"Short", "Latin", "Cyrillic", "Mixed"});
    // Thousands of unique strings of varying length fill the SST far beyond one record,
    // so string headers land at every position near a record's end.
    for (int r = 0; r < 3000; ++r) {
        // Example: row 40 gives "x" three times then "40", "Канал " seven times then "40", and the
        // emoji five times then "40".
        const QString n = QString::number(r);
        sheet.Rows.push_back({n, QStringLiteral("x").repeated(r % 37) + n,
                              QString::fromUtf8("Канал ").repeated(r % 11) + n,
                              QString::fromUtf8("\xF0\x9F\x93\xA1").repeated(r % 7) + n});
    }
    // Strings longer than a record: split inside their characters, one byte a character,
    // two bytes a character, and surrogate pairs at every offset.
    const QString pair = QString::fromUtf8("\xF0\x9F\x93\xA1");
    // The emoji column holds 18000 UTF-16 units, since each pair counts two.
    sheet.Rows.push_back({QStringLiteral("a"), QStringLiteral("L").repeated(20000),
                          QString::fromUtf8("Ж").repeated(20000), pair.repeated(9000)});
    // The "a" and "ab" prefixes shift the pairs by one unit, so breaks at a record's end fall at
    // both parities relative to the pairs.
    sheet.Rows.push_back({QStringLiteral("b"), QString::fromUtf8("ü").repeated(XlsMaxCellLength),
                          QStringLiteral("a") + pair.repeated(9000),
                          QStringLiteral("ab") + pair.repeated(9000)});
    // The round trip through the reader runs first; the strict record-level reading below adds the
    // split and offset checks.
    const QJsonObject read = WriteAndCheck(sheet);

    // Read strictly, the shared strings are the sheet's texts, several of them split.
    const std::vector<TRecord> records = RecordsOf(XlsWorkbookStream(sheet));
    // The expected set is the captions plus every cell. The set comparison catches a missing or
    // changed text, and the size check catches a text stored twice.
    const TSharedStrings shared = ReadSharedStrings(records);
    std::set<QString> texts(sheet.Captions.begin(), sheet.Captions.end());
    for (const QStringList& row : sheet.Rows)
        texts.insert(row.begin(), row.end());
    EXPECT_EQ(std::set<QString>(shared.Texts.begin(), shared.Texts.end()), texts);
    EXPECT_EQ(shared.Texts.size(), texts.size()) << "a text is shared more than once";
    // The last two rows hold six texts longer than a record, each of which must split.
    EXPECT_GE(shared.Split, 6);

    // EXTSST points at the first string of every bucket: its stream offset and its offset
    // in the record it starts in; at most 128 buckets of at least 8 strings.
    auto ext =
        std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == 0xFF; });
    ASSERT_NE(ext, records.end());
    // EXTSST data is the 16-bit strings per bucket followed by 8 bytes per bucket: a 32-bit stream
    // offset, a 16-bit offset in the record, and two bytes not checked here.
    const size_t bucket = U16At(ext->Data, 0);
    const size_t buckets = (ext->Data.size() - 2) / 8;
    EXPECT_GE(bucket, 8u);
    EXPECT_LE(buckets, 128u);
    // Buckets are the string count divided by the bucket size, rounded up; for example, 3100
    // strings at 25 per bucket would need 124.
    EXPECT_EQ(buckets, (shared.Texts.size() + bucket - 1) / bucket);
    // The second bound keeps the loop inside Starts when reading stopped early.
    for (size_t b = 0; b < buckets && b * bucket < shared.Starts.size(); ++b) {
        EXPECT_EQ(U32At(ext->Data, 2 + 8 * b), shared.Starts[b * bucket].first) << "bucket " << b;
        EXPECT_EQ(U16At(ext->Data, 6 + 8 * b), shared.Starts[b * bucket].second) << "bucket " << b;
    }

    // Widths follow the longest text: the short column is narrow, the long ones are as
    // wide as a column can be (255 characters).
    const QJsonArray widths = read.value(QStringLiteral("widths")).toArray();
    ASSERT_EQ(widths.size(), 4);
    // Widths are in 1/256 of a character. This column's longest text is the caption "Short" at 5
    // characters, since the row numbers reach only "2999", "a" and "b".
    EXPECT_LT(widths.at(0).toInt(), 10 * 256);
    EXPECT_GE(widths.at(0).toInt(), 5 * 256); // "Short"
    // The Latin column holds a 20000-character text, so its width is capped at 255 characters.
    EXPECT_EQ(widths.at(1).toInt(), 255 * 256);
}

// Each lower bound is the length of the column's longest text: "10001" is 5, the caption is 31 and
// "Astra 19.2E Hot Bird 13E" is 24.
TEST_F(XlsWriterTest, ColumnWidthsFollowTheLongestText) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Widths");
    sheet.Captions = Strings({"No", "A long caption over short cells", "Name"});
    sheet.Rows = {Strings({"1", "x", "Astra"}),
                  Strings({"10001", "y", "Astra 19.2E Hot Bird 13E"})};
    const QJsonArray widths = WriteAndCheck(sheet).value(QStringLiteral("widths")).toArray();
    ASSERT_EQ(widths.size(), 3);
    const int no = widths.at(0).toInt(), caption = widths.at(1).toInt(),
              name = widths.at(2).toInt();
    EXPECT_GE(no, 5 * 256);
    EXPECT_GE(caption, 31 * 256);
    EXPECT_GE(name, 24 * 256);
    EXPECT_LT(no, name);
    EXPECT_LT(name, caption);
}

TEST_F(XlsWriterTest, LimitsOfAWorksheet) {
    // At the limits: 31-character name, 256 columns, a cell of 32767 characters.
    TXlsSheet wide;
    wide.Name = QStringLiteral("N").repeated(31);
    for (int c = 0; c < XlsMaxColumns; ++c)
        wide.Captions.append(QStringLiteral("C") + QString::number(c));
    // One row with a single cell under 256 captions, so the row is shorter than the caption row.
    wide.Rows = {QStringList{QString::fromUtf8("ş").repeated(XlsMaxCellLength)}};
    WriteAndCheck(wide);

    // 65535 rows after the captions fill a worksheet.
    TXlsSheet tall;
    tall.Name = QStringLiteral("Tall");
    tall.Captions = Strings({"No"});
    // Rows 1 to XlsMaxRows - 1 plus the caption row fill all XlsMaxRows rows.
    for (int r = 1; r < XlsMaxRows; ++r)
        tall.Rows.push_back({QString::number(r)});
    WriteAndCheck(tall);

    // Beyond them nothing is written.
    auto withName = [](const char* name) {
        TXlsSheet s;
        s.Name = QString::fromUtf8(name);
        return s;
    };
    // Each name case has neither captions nor rows, so the name alone must cause the rejection.
    std::vector<std::pair<const char*, TXlsSheet>> bad = {
        {"empty name", withName("")},
        {"32-character name", withName("NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN")},
        {"slash in name", withName("TP/List")},
        {"bracket in name", withName("[List]")},
        {"quote at the start", withName("'List")},
    };
    TXlsSheet tooTall = tall;
    tooTall.Rows.push_back({QStringLiteral("65536")});
    bad.push_back({"65536 rows after the captions", tooTall});
    TXlsSheet tooWide = wide;
    tooWide.Name = QStringLiteral("Wide");
    // The captions stay at 256; one row of 257 cells goes past the limit.
    tooWide.Rows = {QStringList(XlsMaxColumns + 1, QStringLiteral("x"))};
    bad.push_back({"257 columns", tooWide});
    TXlsSheet tooLong = wide;
    tooLong.Name = QStringLiteral("Long");
    tooLong.Rows = {QStringList{QStringLiteral("x").repeated(XlsMaxCellLength + 1)}};
    bad.push_back({"a cell of 32768 characters", tooLong});
    // The same path serves every case, so a file left by an earlier case would fail a later one.
    for (const auto& [what, sheet] : bad) {
        // The two entry points report the same rejection differently: the stream with
        // std::invalid_argument, the file write with EXlsWriteError.
        EXPECT_THROW(XlsWorkbookStream(sheet), std::invalid_argument) << what;
        const std::string path = PathOf("rejected.xls");
        EXPECT_THROW(WriteXlsWorkbook(path, sheet), EXlsWriteError) << what;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << what;
    }
}

// What Excel needs beyond what the Linux readers check: every globals record in order,
// the 16 style XFs and the cell XF, BOUNDSHEET pointing at the worksheet's BOF.
TEST_F(XlsWriterTest, GlobalsAndWorksheetRecordsInOrder) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("TP List");
    sheet.Captions = Strings({"No", "Satellite"});
    sheet.Rows = {Strings({"1", "Astra"}), Strings({"2", ""})};
    const std::vector<uint8_t> stream = XlsWorkbookStream(sheet);
    const std::vector<TRecord> records = RecordsOf(stream);

    std::vector<uint16_t> ids;
    for (const TRecord& r : records)
        ids.push_back(r.Id);
    // Index map of the list below: 0 is the globals BOF, 8 to 23 the style XFs, 24 the cell XF, 26
    // the record whose pointer is checked, 27 the SST, 30 the worksheet BOF, and 34 to 39 the six
    // cell records.
    std::vector<uint16_t> expected = {0x0809, 0x0042, 0x003D, 0x31, 0x31, 0x31, 0x31, 0x31};
    expected.insert(expected.end(), 17, 0x00E0);
    expected.insert(expected.end(), {0x0293, 0x0085, 0x00FC, 0x00FF, 0x000A,         // globals
                                     0x0809, 0x007D, 0x007D, 0x0200,                 // sheet
                                     0x00FD, 0x00FD, 0x00FD, 0x00FD, 0x00FD, 0x0201, // cells
                                     0x023E, 0x000A});
    ASSERT_EQ(ids, expected);

    EXPECT_EQ(U16At(records[0].Data, 2), 0x0005u); // globals BOF
    EXPECT_EQ(U16At(records[1].Data, 0), 1200u);   // code page: UTF-16
    for (size_t i = 8; i < 8 + 16; ++i)
        EXPECT_EQ(U16At(records[i].Data, 4), 0xFFF5u) << "style XF " << i - 8;
    EXPECT_EQ(U16At(records[24].Data, 4), 0x0001u); // cell XF 16
    // Because the stream starts at record 0, the stored pointer must equal the worksheet BOF's own
    // offset in the stream.
    const size_t sheetBOF = U32At(records[26].Data, 0);
    EXPECT_EQ(sheetBOF, records[30].Offset);
    EXPECT_EQ(U16At(records[30].Data, 2), 0x0010u); // worksheet BOF
    // Bytes 4 and 5 of each cell record hold its XF index; 16 is the one after the 16 style XFs.
    // The six cells are five texts and the blank "".
    for (size_t i = 34; i < 40; ++i)
        EXPECT_EQ(U16At(records[i].Data, 4), 16u) << "cell record " << i << " uses the cell XF";
    // SST: 5 text cells, all different; the empty text is a blank cell.
    EXPECT_EQ(U32At(records[27].Data, 0), 5u);
    EXPECT_EQ(U32At(records[27].Data, 4), 5u);

    // XlsWorkbookFile wraps the stream in a compound file, which begins with the 8-byte signature
    // inside a header of at least 512 bytes.
    const std::vector<uint8_t> file = XlsWorkbookFile(sheet);
    const std::vector<uint8_t> signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    ASSERT_GE(file.size(), 512u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()))
        << "not a compound file";
}

// Each target fails in a different way. The folder listing taken before the loop must be unchanged
// after every attempt, so no partial or scratch file may remain.
TEST_F(XlsWriterTest, FailedWriteNamesTheFileAndLeavesNothingBehind) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Channel List");
    sheet.Captions = Strings({"No"});
    sheet.Rows = {Strings({"1"})};
    // An empty file standing where a target path needs a folder.
    QFile plain(Dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("a-folder.xls")));

    const char* targets[] = {
        "missing-folder/QM72TR_Channels.xls", // a folder that does not exist
        "plain-file/QM72TR_Channels.xls",     // a file where the folder should be
        "a-folder.xls",                       // a folder under the chosen name
    };
    const QStringList before =
        QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const char* target : targets) {
        const std::string path = PathOf(target);
        try {
            WriteXlsWorkbook(path, sheet);
            ADD_FAILURE() << "no error for " << target;
        } catch (const EXlsWriteError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_EQ(e.FileName, path);
        }
        EXPECT_EQ(
            QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before)
            << target;
    }
}

// The old bytes survive a rejected write, and only the valid sheet below replaces them.
TEST_F(XlsWriterTest, ReplacesAnExistingFileOnlyWhenTheWriteSucceeds) {
    const std::string path = PathOf("QM72TR_TPs.xls");
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's old file");
    old.close();

    TXlsSheet rejected;
    rejected.Name = QStringLiteral("TP/List");
    // The slash makes the sheet name invalid, so the write fails before the old file is touched.
    EXPECT_THROW(WriteXlsWorkbook(path, rejected), EXlsWriteError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the user's old file"));
    old.close();

    TXlsSheet sheet;
    sheet.Name = QStringLiteral("TP List");
    sheet.Captions = Strings({"No", "Network"});
    sheet.Rows = {Strings({"1", "ARD"})};
    WriteAndCheckAt(path, sheet);
}

// Tabs 0 to 3 have names; any other index, including -1, gives an empty string.
TEST(ExportNames, DefaultNameByTab) {
    EXPECT_EQ(ExportDefaultFileName(0), QStringLiteral("QM72TR_Channels.xls"));
    EXPECT_EQ(ExportDefaultFileName(1), QStringLiteral("QM72TR_TPs.xls"));
    EXPECT_EQ(ExportDefaultFileName(2), QStringLiteral("QM72TR_Satellites.xls"));
    EXPECT_EQ(ExportDefaultFileName(3), QStringLiteral("QM72TR_LNBs.xls"));
    EXPECT_EQ(ExportDefaultFileName(4), QString());
    EXPECT_EQ(ExportDefaultFileName(-1), QString());
}

// Only a dot after the last slash starts an extension, and it is replaced by lower-case .xls. The
// leading dot of ".hidden" is kept as part of the name, and a trailing dot gives "tps.xls", not
// "tps..xls".
TEST(ExportNames, ExtensionBecomesXls) {
    const std::pair<const char*, const char*> cases[] = {
        {"tps.txt", "tps.xls"},
        {"tps", "tps.xls"},
        {"tps.xls", "tps.xls"},
        {"TPS.XLS", "TPS.xls"},
        {"tps.", "tps.xls"},
        {"kanal.listesi.csv", "kanal.listesi.xls"},
        {"/home/u/my.folder/tps", "/home/u/my.folder/tps.xls"},
        {"/home/u/my.folder/tps.txt", "/home/u/my.folder/tps.xls"},
        {"/home/u/.hidden", "/home/u/.hidden.xls"},
        {"/home/u/.hidden.txt", "/home/u/.hidden.xls"},
        {"/home/u/Türkçe.ods", "/home/u/Türkçe.xls"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(ExportFileName(QString::fromUtf8(chosen)).toStdString(), written) << chosen;
}
