// Encrypted files: passwords, permissions, and what is and is not decrypted.
#include "tests/pagewalker/encrypted_file.h"

namespace VELLUM {
namespace {

using enum PassWordTypeOU;

// The file has one of each thing that is decrypted in its own way: a content stream, a string and
// the metadata, which some schemes leave clear. With packed set, objects go into object streams,
// which are encrypted as a whole. The first element of scheme must be the key length, as qpdf
// expects it right after the two passwords.
std::string encryptedByQpdf(const std::string& user, const std::string& owner,
                            const std::vector<std::string>& scheme, bool packed = false) {
    PdfBuilder pdf;
    pdf.addPage("1 w");
    pdf.addCatalogEntries("/Lang (secret) /Metadata " + pdf.addStream("/Type/Metadata", "<xmp/>"));
    std::vector<std::string> options{
        packed ? "--object-streams=generate" : "--object-streams=disable", "--encrypt", user,
        owner};
    options.insert(options.end(), scheme.begin(), scheme.end());
    // Ends the options of the encryption, so that whatever follows is not taken for one of them.
    options.emplace_back("--");
    return rewritten(pdf.build(), options);
}

// Expects what encryptedByQpdf puts in, and so only fits files made by it, once a password has
// been accepted or none is needed.
void expectReadable(const OpenFile& file) {
    EXPECT_THAT(file.contents(), ElementsAre("1 w"));
    EXPECT_EQ(file.catalog()["Lang"].string(), "secret");
    EXPECT_EQ(textOf(streamData(file.catalog()["Metadata"]).data), "<xmp/>");
}

// The options are handed to qpdf, and the revision is the one that the file must then report.
struct Scheme {
    int revision;
    std::vector<std::string> options;
};

// Every row forbids extraction, so that one test of the permissions does for all. Revision 4 has
// three rows because it allows RC4, AES, and AES with the metadata left unencrypted.
const Scheme kSchemes[] = {
    {2, {"40", "--extract=n"}},
    {3, {"128", "--extract=n", "--use-aes=n"}},
    {4, {"128", "--extract=n", "--use-aes=n", "--force-V4"}},
    {4, {"128", "--extract=n", "--use-aes=y"}},
    {4, {"128", "--extract=n", "--use-aes=y", "--cleartext-metadata"}},
    {5, {"256", "--extract=n", "--force-R5"}},
    {6, {"256", "--extract=n"}},
};

TEST(Security, EveryRevisionOpensWithEitherPasswordAndNoOther) {
    // The flag for copying text and graphics, which --extract=n clears.
    constexpr int kMayCopy = 16;
    for (const auto& [revision, options] : kSchemes) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(fmt::format("{} packed={}", fmt::join(options, " "), packed));
            // The accents and the euro sign check how a password's text is turned into bytes,
            // which plain ASCII would not show.
            const std::string bytes = encryptedByQpdf("usér€", "ownér", options, packed);
            for (const auto& [password, type] : {std::pair{"usér€", User}, {"ownér", Owner}}) {
                // A new file for each password, or the second would be tried on one that the first
                // has already unlocked.
                OpenFile file(bytes);
                ASSERT_EQ(file.result, OpenResult::Ok);
                EXPECT_EQ(file.security().revision(), revision);
                EXPECT_EQ(file.security().permissions() & kMayCopy, 0);
                // The order matters. A wrong password first leaves the file locked, the right one
                // opens it, and a wrong one after that is reported as wrong but does not lock the
                // file again, as the last check reads everything.
                EXPECT_EQ(file.checkPasswords("wrong"), Wrong);
                EXPECT_TRUE(file.security().locked());
                EXPECT_EQ(file.checkPasswords(password), type);
                EXPECT_EQ(file.checkPasswords("wrong"), Wrong);
                expectReadable(file);
            }
        }
    }
}

TEST(Security, TellsWhosePasswordItWas) {
    // The columns are the user password, the owner password, the one given, and the answer. With
    // an empty user password the file is open to all, so even the wrong "other" counts as its
    // user; only the owner's own password gives more. Where both are the same the answer names
    // both, and where both are empty nothing is restricted.
    const std::tuple<const char*, const char*, const char*, PassWordTypeOU> cases[] = {
        {"", "owner", "", UserOfOpenFile},
        {"", "owner", "other", UserOfOpenFile},
        {"", "owner", "owner", OwnerOfOpenFile},
        {"both", "both", "both", UserAndOwner},
        {"", "", "", Unrestricted},
    };
    for (const auto& [user, owner, given, type] : cases) {
        OpenFile file(encryptedByQpdf(user, owner, {"128"}));
        // Asked before any password is tried, since it depends on the file alone.
        EXPECT_EQ(file.security().passwordRequired(), *user != '\0');
        EXPECT_EQ(file.checkPasswords(given), type);
        expectReadable(file);
    }
}

TEST(Security, ABrokenCrossReferenceIsRebuiltOnceThePasswordIsKnown) {
    // The added startxref is the last one in the file and leads nowhere, which forces a rebuild.
    // As the objects are packed into encrypted streams, the rebuild cannot get at them before the
    // password is known.
    OpenFile file(encryptedByQpdf("user", "owner", {"256"}, true) + "startxref 1");
    EXPECT_EQ(file.checkPasswords("user"), User);
    expectReadable(file);
}

TEST(Security, RefusesSchemesItDoesNotKnow) {
    // The user password is empty, so a refusal cannot be put down to a missing password.
    const std::string rc4 = encryptedByQpdf("", "owner", {"128", "--use-aes=n"});
    const std::string aes = encryptedByQpdf("", "owner", {"128", "--use-aes=y"});
    // Each replacement is as long as what it replaces, which keeps the offsets of the
    // cross-reference right. Revision 6 is known in itself, but does not go with the rest of an
    // RC4 dictionary, so it is refused like the unknown 7.
    for (const std::string& bytes :
         {replaced(rc4, "/Standard", "/Somebody"), replaced(rc4, "/Length 128", "/Length 256"),
          replaced(rc4, "/R 3", "/R 7"), replaced(rc4, "/R 3", "/R 6"),
          replaced(aes, "/AESV2", "/AESV9")})
        EXPECT_EQ(OpenFile(bytes).result, OpenResult::UnsupportedSecurity);
}

TEST(Security, OtherReadersOpenWhatOurKeyAlgorithmsLock) {
    const TestEncryption encryptions[] = {
        {2, 5}, {3, 5, ""}, {3, 10, std::string(16, '\0')}, {3, 16, noise(40)}, {4, 16}};
    for (const TestEncryption& encryption : encryptions) {
        PdfBuilder pdf;
        // The text is encrypted for object 3, which is the number that the builder gives to the
        // first page's content. Under another number it would not decrypt.
        pdf.addPage(encryption.encrypted(3, "1 w"));
        pdf.addTrailerEntries(encryption.trailerEntries());
        const ScratchFolder folder;
        const std::string path = folder.write("locked.pdf", pdf.build());
        for (const std::string password : {"user", "owner"}) {
            // An outside reader checks the algorithms of the test itself, so that agreement
            // between them and our reader is not just a shared mistake.
            EXPECT_EQ(outputOf({"mutool", "show", "-b", "-p", password, path, "3"}), "1 w");
            OpenFile file(pdf.build());
            file.checkPasswords(password);
            EXPECT_THAT(file.contents(), ElementsAre("1 w"));
            EXPECT_EQ(file.security().permissions(), -44);
        }
    }
}

TEST(Security, HonoursCryptFilters) {
    const TestEncryption aes(4, 16);
    PdfBuilder pdf;
    // The objects are numbered in the order they are added, from 3, and each of 3 to 6 decodes to
    // its own number. A Crypt filter without a name leaves the data as it is.
    pdf.addStream("/Filter/Crypt", "3");
    // Here the filter is named but the data is not encrypted either. The hex digits 34 then decode
    // to the character 4, which shows that the filters after Crypt are still applied.
    pdf.addStream("/Filter[/Crypt/ASCIIHexDecode]/DecodeParms[<</Name/Clear>> null]", "34");
    pdf.addStream("/Filter/Crypt/DecodeParms<</Name/StdCF>>", aes.encrypted(5, "5"));
    // Without a Crypt filter the default for streams holds, which is the encrypted one, while that
    // for strings is Identity, so the string beside the data stays clear.
    pdf.addStream("/Text (clear)", aes.encrypted(6, "6"));
    // Forty bytes become 16 of vector and 48 of padded text. Cut to 50 in all, that leaves 34 of
    // text: two whole blocks and 2 stray bytes.
    pdf.addStream("", aes.encrypted(7, std::string(40, 'x')).substr(0, 50));
    pdf.addPage("");
    pdf.addTrailerEntries(aes.trailerEntries("/StmF/StdCF/StrF/Identity"));

    OpenFile file(pdf.build());
    // Before a password is given, an encrypted stream has to report that instead of handing out
    // its raw bytes.
    EXPECT_EQ(streamData(file.object({6, 0})).result, FilterResult::DecryptionFailed);
    file.checkPasswords("user");
    for (int number = 3; number <= 6; ++number)
        EXPECT_EQ(textOf(streamData(file.object({number, 0})).data), std::to_string(number));
    EXPECT_EQ(file.object({6, 0})["Text"].string(), "clear");
    const Decoded cut = streamData(file.object({7, 0}));
    EXPECT_EQ(cut.result, FilterResult::DecryptionFailed);
    // The two whole blocks are still given, 32 characters, along with the error.
    EXPECT_EQ(textOf(cut.data), std::string(32, 'x'));
}

TEST(Security, AesNeverRepeatsItsVector) {
    const TestEncryption aes(4, 16);
    // An empty text still takes a block of padding after the 16 bytes of the vector.
    EXPECT_EQ(aes.encrypted(7, "").size(), 32U);
    EXPECT_NE(aes.encrypted(7, "same").substr(0, 16), aes.encrypted(7, "same").substr(0, 16));
}

}  // namespace
}  // namespace VELLUM
