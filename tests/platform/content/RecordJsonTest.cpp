/*
 * Checks that records described by a Visit method are written as compact JSON and read back the
 * same. Entry and Book cover lists of nested records, and Placed covers a field kind that records
 * refuse. Faulty text raises RecordFormatError, while an unsupported field raises logic_error in
 * both directions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/RecordJson.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  float weight = 0.0f;
  std::vector<bool> flags;
  // Writing and reading both go through this method, and the order of its calls is the order of
  // the keys in the text.
  void Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("weight", weight);
    v.Field("flags", flags);
  }
};

struct Book {
  int count = 0;
  std::vector<Entry> entries;
  void Visit(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("entries", entries);
  }
};

TEST(RecordJsonTest, ListsOfRecordsGoOutInOrderAndComeBackTheSame) {
  Book book;
  book.count = -3;
  book.entries = {{"a", 0.1f, {true, false}}, {"b\"", 2.5f, {}}};
  const std::string text = WriteRecordJson(book);
  EXPECT_EQ(text, R"({"count":-3,"entries":[{"name":"a","weight":0.1,"flags":[true,false]},)"
                  R"({"name":"b\"","weight":2.5,"flags":[]}]})");
  Book read;
  ReadRecordJson(text, read);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(read.entries[1].name, "b\"");
  // Writing again also covers what is not compared one by one, such as count and the weights.
  EXPECT_EQ(WriteRecordJson(read), text);
}

TEST(RecordJsonTest, FaultsNameTheirPathInsideLists) {
  Book book;
  try {
    // The second entry has no weight. List positions count from 0, so the path says /entries/1.
    ReadRecordJson(R"({"count":1,"entries":[{"name":"a","weight":1,"flags":[]},{"name":"b","flags":[]}]})", book);
    ADD_FAILURE() << "accepted an entry without its weight";
  } catch (const RecordFormatError& fault) {
    EXPECT_STREQ(fault.what(), "missing field /entries/1/weight");
  }
  EXPECT_THROW(ReadRecordJson(R"({"count":1,"entries":[{"name":"a","weight":1,"flags":[1]}]})", book),
               RecordFormatError);
  // 4294967296 is 2^32, too large for a 32-bit int, and must be refused rather than wrapped to 0.
  EXPECT_THROW(ReadRecordJson(R"({"count":4294967296,"entries":[]})", book), RecordFormatError);
  EXPECT_THROW(ReadRecordJson("[]", book), RecordFormatError);
  EXPECT_THROW(ReadRecordJson("{", book), RecordFormatError);
}

struct Placed {
  glm::vec3 position{0.0f};
  void Visit(FieldVisitor& v) { v.Field("position", position); }
};

TEST(RecordJsonTest, WhatOnlyContentFilesHoldIsRefused) {
  Placed placed;
  EXPECT_THROW(WriteRecordJson(placed), std::logic_error);
  // The text is well formed; the record's own vector field is what cannot be handled, hence
  // logic_error and not RecordFormatError.
  EXPECT_THROW(ReadRecordJson(R"({"position":[1,2,3]})", placed), std::logic_error);
}

}  // namespace
}  // namespace engine
