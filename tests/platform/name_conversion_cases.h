// Names through the platform's conversion both ways: the table both layers are held to.
//
// `utf8` is the name as the file system has it (UTF-8 here, UTF-16 on Windows), `cp932`
// the core's bytes (the sources are compiled to code page 932, u8 literals stay UTF-8).
#pragma once

namespace bktest {

struct NameCase {
  const char* utf8;
  const char* cp932;
};

inline const NameCase kNameCases[] = {
    {u8"plain.txt", "plain.txt"},
    {u8"Caf\u00e9.txt", "Caf?u00E9.txt"},
    {u8"Cafe.txt", "Cafe.txt"},
    {u8"ma\u00f1ana", "ma?u00F1ana"},
    {u8"Stra\u00dfe", "Stra?u00DFe"},
    {u8"x\U0001F600.txt", "x?U01F600.txt"},  // a surrogate pair in UTF-16
    {u8"x\U0001F601.txt", "x?U01F601.txt"},
    {u8"\U00020BB7\u91ce\u5bb6.txt", "?U020BB7野家.txt"},
    {u8"\ud55c\uae00.txt", "?uD55C?uAE00.txt"},
    {u8"\u2460", "①"},
    {u8"\u9ad9", "髙"},
    {u8"\ufa11", "﨑"},
    {u8"\u8868", "表"},                        // 95 5C: the name ends in a 0x5C trail byte
    {u8"\u4e88\u5b9a\u8868", "予定表"},
    {u8"\u30bd\u30d5\u30c8", "ソフト"},
    {u8"R\u00e9sum\u00e9 \u8868.pdf", "R?u00E9sum?u00E9 表.pdf"},
};

// Bytes that name no file: a '?' that starts no escape, or not the one spelling the
// conversion writes.
inline const char* const kMalformedNames[] = {
    "a?b",           "?",            "a?",             "?u00e9",    // lower-case digits
    "?u00E",         "?u0041",       "?u002F",         "?u003A",    // "A", "/", ":"
    "?u8868",        "?U00FFFF",     "?U110000",       "?uD83D?uDE00",  // 表; a pair in two
    "\x81?u00E9",    "?u0000",
};

}  // namespace bktest
