// The meta-tag assistant's lines: the editor line alone, every type byte for byte, and unticked types.
#include "assistants/meta_text.h"

#include <QtTest>

using assistants::MetaOptions;

namespace {

MetaOptions EditorOnly() {
    MetaOptions o;
    o.ticked[assistants::kMetaEditorType] = true;
    o.values[assistants::kMetaEditorType] = QStringLiteral("glyphweaver");
    o.values[assistants::kMetaCookieExpiry] = QStringLiteral("Friday, 31-Dec-02 23:59:59 GMT");
    o.seconds = QStringLiteral("5");
    return o;
}

} // namespace

class tst_meta_text : public QObject {
    Q_OBJECT

private slots:
    // Fields of unticked types may hold text; only the always-ticked editor line is written.
    void editorLineAlone() {
        MetaOptions o = EditorOnly();
        o.values[0] = QStringLiteral("Ada");
        o.values[9] = QStringLiteral("id=7");
        QCOMPARE(assistants::meta_text(o), QStringLiteral("<meta name=\"editor\" content=\"glyphweaver\">\r\n"));
    }

    void everyTypeByteExact() {
        MetaOptions o = EditorOnly();
        o.ticked.fill(true);
        const QStringList values = {" Ada ", "About us", "html, tags", "2026-12-12",  "noindex",
                                    "utf-8", "0",        "",           "glyphweaver", "id=7"};
        for (int i = 0; i < values.size(); ++i)
            o.values[i] = values[i];
        o.values[7] = QStringLiteral("https://www.example.com/");
        const QByteArray expected = "<meta name=\"author\" content=\"Ada\">\r\n"
                                    "<meta name=\"description\" content=\"About us\"> \r\n"
                                    "<meta name=\"keywords\" content=\"html, tags\">\r\n"
                                    "<meta name=\"date\" content=\"2026-12-12\">\r\n"
                                    "<meta name=\"robots\" content=\"noindex\">\r\n"
                                    "<meta name=\"charset\" content=\"utf-8\">\r\n"
                                    "<meta http-equiv=\"expires\" content=\"0\">\r\n"
                                    "<meta http-equiv=\"refresh\" content=\"5,https://www.example.com/\">\r\n"
                                    "<meta name=\"editor\" content=\"glyphweaver\">\r\n"
                                    "<meta http-equiv=\"Set-Cookie\" content=\"id=7; expires=Friday, 31-Dec-02 "
                                    "23:59:59 GMT; path=/\">\r\n";
        QCOMPARE(assistants::meta_text(o).toUtf8(), expected);
    }

    void refreshWithoutUrl() {
        MetaOptions o = EditorOnly();
        o.ticked[assistants::kMetaEditorType] = false;
        o.ticked[7] = true;
        QCOMPARE(assistants::meta_text(o), QStringLiteral("<meta http-equiv=\"refresh\" content=\"5,\">\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_meta_text)
#include "tst_meta_text.moc"
