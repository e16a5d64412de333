#include "host/files/RemoteAddress.h"

#include <gmock/gmock.h>

#include "host/files/NetworkLibrary.h"
#include "host/files/network/Network.h"

using tessel::parseRemoteAddress;

namespace
{
std::string sha256(const std::string& text)
{
    const auto checksum = (*tessel::network())->checksum();
    checksum->add(text);
    return checksum->finish();
}
} // namespace

// The examples of the standard, and lengths at which one block more begins.
TEST(Sha256, IsThatOfTheStandard)
{
    EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256(std::string(1'000'000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(sha256(std::string(55, 'a')),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(sha256(std::string(56, 'a')),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(sha256(std::string(64, 'a')),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(RemoteAddress, IsTakenApart)
{
    const auto address = parseRemoteAddress("https://anna:p%40ss:word@host:8080/a@b?c@d#e@f");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->url, "https://host:8080/a@b?c@d#e@f");
    EXPECT_EQ(address->user, "anna");
    EXPECT_EQ(address->password, "p@ss:word");
    EXPECT_EQ(address->sha256, "");
}

TEST(RemoteAddress, MayHaveANameAloneOrAPasswordAlone)
{
    const auto name = parseRemoteAddress("http://anna@host/");
    EXPECT_EQ(name->user + "," + name->password, "anna,");
    EXPECT_TRUE(name->hasCredentials());
    const auto password = parseRemoteAddress("http://:secret@host/");
    EXPECT_EQ(password->user + "," + password->password, ",secret");
    EXPECT_TRUE(password->hasCredentials());
    const auto neither = parseRemoteAddress("http://@host/");
    EXPECT_EQ(neither->url, "http://host/");
    EXPECT_FALSE(neither->hasCredentials());
}

TEST(RemoteAddress, KeepsWhatIsNoEscape)
{
    EXPECT_EQ(parseRemoteAddress("http://a%:%4@host/")->user, "a%");
    EXPECT_EQ(parseRemoteAddress("http://a%:%4@host/")->password, "%4");
    EXPECT_EQ(parseRemoteAddress("http://%zz:%41@host/")->user, "%zz");
    EXPECT_EQ(parseRemoteAddress("http://%zz:%41@host/")->password, "A");
}

TEST(RemoteAddress, TellsWhetherItCanBeReadOnTheWay)
{
    EXPECT_TRUE(tessel::isSecure("https://host/"));
    EXPECT_TRUE(tessel::isSecure("HTTPS://host/"));
    EXPECT_FALSE(tessel::isSecure("http://host/https://"));
    EXPECT_FALSE(tessel::isSecure("httpss://host/"));
}
