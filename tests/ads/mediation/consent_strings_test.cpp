// The kit's own reading of the TC strings it writes (IAB's decoder checks them too, in
// tests/e2e/consent_test.cpp): every field comes back, and a text that is no TC string gives none.
#include <gtest/gtest.h>

#include "ads/mediation/ConsentStrings.h"

namespace cs = ads::consent_strings;

namespace {

TEST(ConsentStrings, ATcStringGivesBackEveryFieldOfItsCore) {
    cs::TcModel m;
    m.created = 17'000'000'000;
    m.lastUpdated = 17'000'000'123;
    m.cmpId = 300;
    m.cmpVersion = 7;
    m.consentScreen = 2;
    m.consentLanguage = "FR";
    m.vendorListVersion = 123;
    m.publisherCC = "DE";
    m.purposeConsents[0] = m.purposeConsents[2] = m.purposeConsents[6] = '1';
    m.vendorConsents = {1, 755};
    m.disclosedVendors = {1, 42, 755};
    const std::string text = cs::encode(m);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
        std::string::npos);
    EXPECT_EQ(text.find('='), std::string::npos);
    const auto back = cs::decode(text);
    ASSERT_TRUE(back);
    cs::TcModel expected = m;
    expected.disclosedVendors.clear();  // another segment: not read back
    EXPECT_EQ(*back, expected);
}

TEST(ConsentStrings, TextThatIsNoTcStringGivesNone) {
    const std::string good = cs::encode(cs::TcModel{});
    std::string versionOne = good;
    versionOne[0] = 'B';
    for (const std::string& bad :
         {std::string(), std::string("not*base64"), good.substr(0, 20), versionOne})
        EXPECT_FALSE(cs::decode(bad)) << bad;
}

TEST(ConsentStrings, TheUsStringsNameTheOptOut) {
    EXPECT_EQ(cs::usPrivacy(false), "1YNN");
    EXPECT_EQ(cs::usPrivacy(true), "1YYN");
    // The header names section 7 alone; the US national section follows.
    EXPECT_EQ(cs::gppUsNational(false), "DBABLA~BVQqAAAAAgA");
    EXPECT_NE(cs::gppUsNational(true), cs::gppUsNational(false));
}

}  // namespace
