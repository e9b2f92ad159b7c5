/*
 * Checks the request bodies that a resource element builds from a form. A small document class
 * supplies the form fields, the encoding type and the code page; the element asks its document
 * owner for them when CreateMultipartFormData is called. A parser written for the test splits the
 * body at the boundary taken from the content type, and the parts are compared with a table.
 * Further tests cover the case with nothing to send, the change of boundary between bodies and the
 * choice between multipart and URL-encoded bodies.
 */
#include "resources/ResourceElement.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/ContentType.h"
#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceOwner.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// A document that submits a form.
class TFormDocument : public TResourceOwner {
public:
    // The element is given this owner through AddDocument, so it answers as a document and as no
    // other class.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return 1; }
    // Hands over fresh copies that the caller owns, so the form of the document stays as it is and
    // can be sent again. It returns true for an empty form too; in the EmptyForm case the refusal
    // therefore comes from the element.
    [[nodiscard]] bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                           std::unique_ptr<TContentType>& aEncType,
                                           int32_t& aCodePage) const override {
        aFormDataSetList = std::make_unique<TFormDataSetList>();
        aFormDataSetList->CopyFrom(&FormData);
        aEncType = std::make_unique<TContentType>();
        aEncType->SetAsString(u"multipart/form-data"_s);
        aCodePage = CodePage;
        return true;
    }

    TFormDataSetList FormData;
    // 0xFFFF means that the document names no code page; the text is then sent as UTF-8.
    int32_t CodePage = 0xFFFF;
};

// ContentType stays empty when the part has no such header, which is what plain fields expect.
// Contents are raw bytes in the encoding of the body.
struct TPart {
    QByteArray Disposition;
    QByteArray ContentType;
    QByteArray Contents;
};

// Splits a multipart body at its boundary; an empty list when the body is not well formed.
std::vector<TPart> ParseMultipart(const QByteArray& aBody, const QByteArray& aBoundary) {
    const QByteArray delimiter = "--" + aBoundary;
    if (!aBody.startsWith(delimiter + "\r\n") || !aBody.endsWith("\r\n" + delimiter + "--\r\n"))
        return {};
    std::vector<TPart> parts;
    // Skips the opening delimiter and its line break, so the position is at the first header line.
    qsizetype from = delimiter.size() + 2;
    // The body closes with a line break, the delimiter, two dashes and a line break, which is the
    // delimiter plus 6 bytes. This is where that closing sequence begins.
    const qsizetype end = aBody.size() - delimiter.size() - 6;
    while (from <= end) {
        // The line break before a delimiter belongs to the delimiter and not to the contents.
        // Searching for both together also keeps a delimiter in the middle of a line from ending a
        // part.
        qsizetype next = aBody.indexOf("\r\n" + delimiter, from);
        const qsizetype headEnd = aBody.indexOf("\r\n\r\n", from);
        // The blank line after the headers has to lie before the next delimiter; otherwise it
        // belongs to a later part.
        if (next < 0 || headEnd < 0 || headEnd > next)
            return {};
        TPart part;
        // Splitting at the line feed leaves a carriage return at the end of each line, which the
        // trim removes. A header other than the two known ones makes the whole body count as not
        // well formed.
        for (const QByteArray& line : aBody.mid(from, headEnd - from).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.startsWith("Content-Disposition: "))
                part.Disposition = header.mid(21);
            else if (header.startsWith("Content-Type: "))
                part.ContentType = header.mid(14);
            else
                return {};
        }
        // The 4 bytes are the blank line that ends the headers. For an empty field the delimiter
        // follows at once and the length is 0.
        part.Contents = aBody.mid(headEnd + 4, next - headEnd - 4);
        parts.push_back(part);
        // Steps over the line break, the delimiter and the 2 bytes after it. After the last part
        // this lands beyond end, which stops the loop.
        from = next + 2 + delimiter.size() + 2;
    }
    return parts;
}

struct TItem {
    const char16_t* Name;
    // "{file}" stands for a readable file named "notes.txt", "{dir}" for a folder.
    const char16_t* Value;
    // 1 marks a file field and 0 a plain one. Only a file field may have its value opened as a
    // path.
    uint8_t ValueType;
};

struct TFormCase {
    const char* Name;
    int32_t CodePage;
    std::vector<TItem> Items;
    std::vector<TPart> Expected;
};

// Holds a line break followed by two dashes, and control bytes, to show that file contents pass
// unchanged and are not taken for a delimiter.
const QByteArray FileContents = "line one\r\n--not a boundary\r\n\x01\x02";

// In the UTF-8 row the final e is written as \x65, because a plain e after \x9F would be read as
// part of that hex escape. In the last row the quote becomes %22 and the line break %0D%0A, so the
// rest of the name stays inside the quotes and adds no header.
const TFormCase FormCases[] = {
    {"TextFieldsInUTF8WithoutACodePage",
     0xFFFF,
     {{u"a", u"1", 0}, {u"greeting", u"Grüße", 0}, {u"empty", u"", 0}},
     {{"form-data; name=\"a\"", "", "1"},
      {"form-data; name=\"greeting\"", "", "Gr\xC3\xBC\xC3\x9F\x65"},
      {"form-data; name=\"empty\"", "", ""}}},
    {"TextFieldsInTheDocumentsCodePage",
     1251,
     {{u"text", u"Привет", 0}},
     {{"form-data; name=\"text\"", "", "\xCF\xF0\xE8\xE2\xE5\xF2"}}},
    {"ChosenFileIsSentWithItsNameAndType",
     0xFFFF,
     {{u"upload", u"{file}", 1}, {u"after", u"x", 0}},
     {{"form-data; name=\"upload\"; filename=\"notes.txt\"", "text/plain", FileContents},
      {"form-data; name=\"after\"", "", "x"}}},
    {"MissingFileIsSentAsItsPath",
     0xFFFF,
     {{u"upload", u"/nonexistent/none.txt", 1}},
     {{"form-data; name=\"upload\"", "", "/nonexistent/none.txt"}}},
    {"FolderIsNotReadAsAFile",
     0xFFFF,
     {{u"upload", u"{dir}", 1}},
     {{"form-data; name=\"upload\"", "", "{dir}"}}},
    {"PathOfAPlainFieldIsNotRead",
     0xFFFF,
     {{u"note", u"{file}", 0}},
     {{"form-data; name=\"note\"", "", "{file}"}}},
    {"FileFieldWithoutAChosenFileSendsAnEmptyFilePart",
     0xFFFF,
     {{u"upload", u"", 1}},
     {{"form-data; name=\"upload\"; filename=\"\"", "application/octet-stream", ""}}},
    {"QuotesAndLineBreaksInANameCannotEndTheHeader",
     0xFFFF,
     {{u"a\"b\r\nContent-Type: x", u"v", 0}},
     {{"form-data; name=\"a%22b%0D%0AContent-Type: x\"", "", "v"}}},
};

class MultipartFormData : public ::testing::TestWithParam<TFormCase> {
protected:
    // The tables are built once for all cases, while Folder is a plain member and so is new for
    // each case.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    // Releases the tables when the suite ends, so other suites do not run with them still in
    // place.
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // The folder's path is known only at run time, so the table uses placeholders that are filled
    // in here.
    [[nodiscard]] QString Resolve(const QString& aValue) const {
        QString value = aValue;
        value.replace(u"{file}"_s, Folder.filePath(u"notes.txt"_s));
        value.replace(u"{dir}"_s, Folder.path());
        return value;
    }

    QTemporaryDir Folder;
};

TEST_P(MultipartFormData, BodyParsesBackToTheForm) {
    const TFormCase& c = GetParam();
    ASSERT_TRUE(Folder.isValid());
    QFile file(Folder.filePath(u"notes.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(FileContents), FileContents.size());
    // Closing writes out the buffered data, so the element reads the complete file.
    file.close();

    TFormDocument document;
    document.CodePage = c.CodePage;
    for (const TItem& item : c.Items)
        document.FormData.AddFormDataSet(QString::fromUtf16(item.Name),
                                         Resolve(QString::fromUtf16(item.Value)), item.ValueType);
    TResourceElement element(1);
    // The element works with a pointer to the document, which is declared first and so outlives
    // it.
    ASSERT_TRUE(element.AddDocument(&document));

    QByteArray body;
    QString contentType;
    ASSERT_TRUE(element.CreateMultipartFormData(body, contentType));
    ASSERT_TRUE(contentType.startsWith(u"multipart/form-data; boundary="_s)) << contentType.toStdString();
    // The prefix checked just above is 30 characters long; what follows it is the boundary.
    const QByteArray boundary = contentType.mid(30).toLatin1();
    ASSERT_GE(boundary.size(), 16);
    const std::vector<TPart> parts = ParseMultipart(body, boundary);
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(parts.size(), c.Expected.size()) << body.toStdString();
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        const TPart& expected = c.Expected[i];
        EXPECT_EQ(parts[i].Disposition, expected.Disposition);
        EXPECT_EQ(parts[i].ContentType, expected.ContentType);
        // Works on a copy because the table is constant, and fills in the same placeholders as
        // Resolve did for the input.
        QByteArray contents = expected.Contents;
        contents.replace("{file}", Folder.filePath(u"notes.txt"_s).toUtf8())
            .replace("{dir}", Folder.path().toUtf8());
        EXPECT_EQ(parts[i].Contents, contents);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the case names are
// written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MultipartFormData, ::testing::ValuesIn(FormCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(MultipartFormDataWithoutForm, NothingIsMade) {
    const struct {
        const char* Name;
        bool WithDocument;
    } cases[] = {{"NoDocumentOwner", false}, {"EmptyForm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormDocument document;
        TResourceElement element(1);
        if (c.WithDocument)
            ASSERT_TRUE(element.AddDocument(&document));
        // Both outputs start with old text to prove that a refused call empties them and does not
        // leave earlier data for the caller to send.
        QByteArray body = "stale";
        QString contentType = u"stale"_s;
        EXPECT_FALSE(element.CreateMultipartFormData(body, contentType));
        EXPECT_TRUE(body.isEmpty());
        EXPECT_TRUE(contentType.isEmpty());
    }
}

TEST(MultipartFormDataBoundary, DiffersBetweenBodies) {
    TFormDocument document;
    document.FormData.AddFormDataSet(u"a"_s, u"1"_s, 0);
    TResourceElement element(1);
    ASSERT_TRUE(element.AddDocument(&document));
    QByteArray firstBody;
    QString first;
    QByteArray secondBody;
    QString second;
    ASSERT_TRUE(element.CreateMultipartFormData(firstBody, first));
    // The same element and form are used twice, so only a newly made boundary can make the two
    // content types differ.
    ASSERT_TRUE(element.CreateMultipartFormData(secondBody, second));
    EXPECT_NE(first, second);
}

// The body of a form POST follows the form's encoding type: multipart only when it asks for it.
TEST(FormBody, EncodingTypeChoosesTheBody) {
    TFormDataSetList form;
    form.AddFormDataSet(u"q"_s, u"a b&c"_s, 0);
    form.AddFormDataSet(u"f"_s, u"/home/u/notes.txt"_s, 1);
    // In the encoded body the space of "a b&c" becomes + and the & becomes %26, so it cannot be
    // read as a separator. The file field sends just notes.txt, without its folders. An encoding
    // type of text/plain gets the same body as none at all.
    const struct {
        const char* EncType; // nullptr: none given
        const char* ContentTypeStart;
        const char* Body; // nullptr: a multipart body
    } cases[] = {
        {nullptr, "application/x-www-form-urlencoded", "q=a+b%26c&f=notes.txt"},
        {"application/x-www-form-urlencoded", "application/x-www-form-urlencoded", "q=a+b%26c&f=notes.txt"},
        {"text/plain", "application/x-www-form-urlencoded", "q=a+b%26c&f=notes.txt"},
        {"multipart/form-data", "multipart/form-data; boundary=", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.EncType != nullptr ? c.EncType : "none");
        TContentType encType;
        if (c.EncType != nullptr)
            encType.SetAsString(QString::fromLatin1(c.EncType));
        QByteArray body;
        QString contentType;
        // Needs no element or owner, as the form is passed in directly. 65001 is the code page
        // number of UTF-8.
        ASSERT_TRUE(TResourceElement::BuildFormBody(form, c.EncType != nullptr ? &encType : nullptr, 65001,
                                                    body, contentType));
        EXPECT_TRUE(contentType.startsWith(QString::fromLatin1(c.ContentTypeStart)));
        // The boundary differs on every call, so a multipart body cannot be compared whole; one
        // part with its unescaped value is looked for instead.
        if (c.Body != nullptr)
            EXPECT_EQ(body, QByteArray(c.Body));
        else
            EXPECT_TRUE(body.contains("name=\"q\"\r\n\r\na b&c\r\n"));
    }
}

} // namespace
