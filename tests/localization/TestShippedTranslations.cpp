// The Turkish and German translation files we ship: complete against the catalogue and
// the constants, UTF-16 LE with the mark, the same content as their UTF-8 sources, and
// usable by the language manager.
#include "uLangManager.h"
#include "uTranslationFile.h"

#include "uLangConsts.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
std::string Text(const QString* text) {
    return text ? text->toStdString() : std::string("<none>");
}
// The name is relative to the shipped translations folder and may include a subfolder, as the
// "src/..." sources do.
QString Shipped(const char* name) {
    return QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") + Q(name);
}

// One shipped language: its .lng file, the UTF-8 source it is converted from, the identifier its
// LANGID must give, and its expected YES constant.
struct TShipped {
    const char* File;
    const char* Source;
    uint16_t LangID;
    const char* Yes;
};

class ShippedTranslation : public testing::TestWithParam<TShipped> {};

} // namespace

TEST_P(ShippedTranslation, CompleteAndWrittenFromItsSource) {
    const TShipped& s = GetParam();
    QFile raw(Shipped(s.File));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // FF FE at the start is the UTF-16 LE byte order mark. The raw bytes are checked because the
    // reader also accepts other encodings.
    EXPECT_TRUE(raw.read(2) == QByteArray("\xFF\xFE", 2)) << "UTF-16 LE with the mark";

    const TTranslationFile file = ReadTranslationFile(Shipped(s.File));
    EXPECT_EQ(file.LangID, s.LangID);
    // Keys the reader cannot use land in Ignored, so a shipped file must have none.
    EXPECT_TRUE(file.Ignored.empty());
    for (const TTranslationProblem& p : CheckTranslation(file))
        ADD_FAILURE() << s.File << ": " << TranslationProblemWord(p.Kind) << ' '
                      << p.Section.toStdString() << ' ' << p.Key.toStdString();
    EXPECT_EQ(Text(file.Constant(Q("YES"))), s.Yes);
    for (const TTranslationConstant& c : file.Constants) // the odd English spelling stays English
        EXPECT_FALSE(c.Text.contains(Q("Satelitte"))) << c.Name.toStdString();

    // Regenerate with: qm72tr-cli lng-convert src/<name>.txt -o <name>.lng
    const TTranslationFile source = ReadTranslationFile(Shipped(s.Source));
    EXPECT_EQ(file.Header, source.Header) << s.File << " is out of date with " << s.Source;
    // The sizes are asserted before the loops, so an index never runs past the shorter list.
    // Entries are compared in file order.
    ASSERT_EQ(file.Windows.size(), source.Windows.size());
    for (size_t i = 0; i < file.Windows.size(); ++i)
        EXPECT_EQ(file.Windows[i].Texts, source.Windows[i].Texts)
            << s.File << " is out of date with " << s.Source;
    ASSERT_EQ(file.Constants.size(), source.Constants.size());
    for (size_t i = 0; i < file.Constants.size(); ++i)
        EXPECT_EQ(file.Constants[i].Text, source.Constants[i].Text)
            << s.File << " is out of date with " << s.Source;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedTranslation,
                         testing::Values(TShipped{"Turkish.lng", "src/Turkish.txt", 1055, "EVET"},
                                         TShipped{"German.lng", "src/German.txt", 1031, "JA"}),
                         [](const testing::TestParamInfo<TShipped>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file name with its dot cannot serve. 1055 gives "Turkish" and any
                             // other identifier gives "German".
                             return std::string(info.param.LangID == 1055 ? "Turkish" : "German");
                         });

TEST(ShippedTranslations, OfferThreeLanguagesAndSwitch) {
    TLangManager manager;
    // The expected result is 2, for the two .lng files in the folder.
    EXPECT_EQ(
        manager.FindLangFiles(Q(QM72TR_SOURCE_DIR "/resources/translations"), Q("*.lng"), false),
        2);
    // The manager lists one language more than there are files: English, which ApplyLanguage(1033)
    // below returns to.
    ASSERT_EQ(manager.LangCount(), 3);
    EXPECT_EQ(manager.LangIDAt(1), 1031); // German.lng comes before Turkish.lng
    EXPECT_EQ(manager.LangIDAt(2), 1055);

    QString caption;
    // Text 1 of F_Settings goes to the setter. After Loaded, each ApplyLanguage below delivers
    // that text in the new language, as the caption checks show.
    TDKLanguageController settings(Q("F_Settings"), manager);
    settings.Add(1, [&caption](const QString& t) { caption = t; });
    settings.Loaded();
    manager.ApplyLanguage(1055);
    EXPECT_EQ(caption.toStdString(), "Cihaz Ayarları");
    EXPECT_EQ(LangConst(Q("DelSat1")).toStdString(), "Uyduyu silmek istiyor musunuz?");
    manager.ApplyLanguage(1031);
    EXPECT_EQ(caption.toStdString(), "Geräteeinstellungen");
    manager.ApplyLanguage(1033);
    EXPECT_EQ(caption.toStdString(), "Device Settings");
    EXPECT_EQ(LangConst(Q("DelSat1")).toStdString(), "Do you want to delete the Satelitte?");
}
