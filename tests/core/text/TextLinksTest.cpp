#include <gtest/gtest.h>

#include <vector>

#include "core/text/TextLinks.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// An address as the reader sees it: the text marked and what a click opens.
struct Found {
  String Text;
  TTextLinkKind Kind;
  String Target;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* os) {
  *os << '{' << ToUtf8(f.Text) << (f.Kind == TTextLinkKind::Web ? " web " : " mail ")
      << ToUtf8(f.Target) << '}';
}

std::vector<Found> Links(const String& text) {
  std::vector<Found> out;
  for (const TTextLink& l : FindTextLinks(text))
    out.push_back({text.substr(l.Start, l.Length), l.Kind, l.Target});
  return out;
}

constexpr auto kWeb = TTextLinkKind::Web;
constexpr auto kMail = TTextLinkKind::EMail;

TEST(TextLinks, WebAndMailAddressesInRunningText) {
  struct Case {
    String text;
    std::vector<Found> links;
  };
  const std::vector<Case> cases = {
      {u"See https://www.qt.io/licensing.",
       {{u"https://www.qt.io/licensing", kWeb, u"https://www.qt.io/licensing"}}},
      {u"(http://a.example/x_(y)) and [www.b.example]",
       {{u"http://a.example/x_(y)", kWeb, u"http://a.example/x_(y)"},
        {u"www.b.example", kWeb, u"http://www.b.example"}}},
      {u"HTTPS://A.EXAMPLE?q=1&r=2#top!",
       {{u"HTTPS://A.EXAMPLE?q=1&r=2#top", kWeb, u"HTTPS://A.EXAMPLE?q=1&r=2#top"}}},
      {u"Write to support@numorapro.example, or mailto:me@x.example?subject=Hi.",
       {{u"support@numorapro.example", kMail, u"mailto:support@numorapro.example"},
        {u"mailto:me@x.example?subject=Hi", kMail, u"mailto:me@x.example?subject=Hi"}}},
      {u"first.last+tag@sub.host-1.example\n",
       {{u"first.last+tag@sub.host-1.example", kMail,
         u"mailto:first.last+tag@sub.host-1.example"}}},
      {u"\"http://q.example\"<http://r.example>",
       {{u"http://q.example", kWeb, u"http://q.example"},
        {u"http://r.example", kWeb, u"http://r.example"}}},
      {u"http://bücher.example/ä",
       {{u"http://bücher.example/ä", kWeb, u"http://bücher.example/ä"}}},
      // Cut short at a byte that was not text.
      {u"http://a.example/\uFFFDmore", {{u"http://a.example/", kWeb, u"http://a.example/"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Links(c.text), c.links) << ToUtf8(c.text);
}

TEST(TextLinks, OtherSchemesAndNearMissesStayText) {
  const std::vector<String> texts = {
      u"file:///etc/passwd",
      u"javascript:alert(1)",
      u"ftp://files.example/a",
      u"data:text/html,<b>x</b>",
      u"http:// a.example",
      u"http://",
      u"www.",
      u"xhttp://a.example",
      u"mailto:nobody",
      u"name@host",
      u"name@host.c1",
      u"name@-host.example",
      u".@host.example",
      u"a@b@c.example",
      u"ftp://user@host.example",
      u"/home/user@host.example",
      u"v1.1.1 - released on 2 February 2011",
  };
  for (const String& t : texts) EXPECT_EQ(Links(t), std::vector<Found>{}) << ToUtf8(t);
}

TEST(TextLinks, OnlyHttpHttpsAndMailtoMayBeOpened) {
  for (const char16_t* s : {u"http", u"HTTPS", u"MailTo"}) EXPECT_TRUE(IsOpenableLinkScheme(s));
  for (const char16_t* s : {u"file", u"javascript", u"ftp", u"data", u"", u"https2", u"http "})
    EXPECT_FALSE(IsOpenableLinkScheme(s)) << ToUtf8(s);
}

}  // namespace
}  // namespace numora
