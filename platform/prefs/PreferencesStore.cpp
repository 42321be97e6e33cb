#include "platform/prefs/PreferencesStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Another connection (the prefs command line while the game runs) may hold
// the lock briefly; wait rather than fail.
constexpr int kBusyTimeoutMs = 2000;

// Rollback journal with full syncs: each commit is on disk before the call
// returns, and the file stays a single file at rest.
constexpr const char* kModeSql = "PRAGMA journal_mode=DELETE;";
constexpr const char* kFullSyncSql = "PRAGMA synchronous=FULL;";
// A fresh file holds nothing to lose, so its tables are made without syncs: a
// crash meanwhile leaves an empty or damaged file, which the next start makes
// again or sets aside. The tables go in one transaction.
constexpr const char* kNoSyncSql = "PRAGMA synchronous=OFF;";
constexpr const char* kTablesSql =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  text TEXT NOT NULL"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS set_aside ("
    "  id INTEGER PRIMARY KEY,"
    "  key TEXT NOT NULL,"
    "  text TEXT NOT NULL,"
    "  set_aside_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))"
    ");"
    "COMMIT;";

std::string Describe(const std::filesystem::path& file) {
  return "preferences file '" + file.string() + "'";
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// A statement prepared once and reused for the life of the connection.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      throw PreferencesError(Describe(file) + ": cannot prepare \"" + sql +
                             "\": " + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    return *this;
  }

  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Names a key in a message without pasting megabytes of it.
std::string Quote(const std::string* key) {
  constexpr std::size_t kShown = 60;
  if (!key) return "";
  return " '" + (key->size() > kShown ? key->substr(0, kShown) + "..." : *key) + "'";
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace

struct PreferencesStore::Impl {
  std::filesystem::path file;
  DbHandle db;  // declared before the statements so it is closed after them
  Statement get, upsert, remove, removeAll, all, setAside, setAsideAll;
  Statement begin, commit, rollback;

  // `key`, when given, is named in the message after `action`.
  [[noreturn]] void Fail(const char* action, const std::string* key = nullptr,
                         const char* note = "") const {
    const int code = sqlite3_errcode(db.get()) & 0xff;
    throw PreferencesError(Describe(file) + ": " + action + Quote(key) + note + ": " +
                               sqlite3_errmsg(db.get()),
                           code == SQLITE_NOTADB || code == SQLITE_CORRUPT);
  }

  // A file cut short or scribbled over may still open; its pages tell.
  void CheckSound() const {
    std::string verdict;
    auto collect = [](void* out, int columns, char** values, char**) {
      if (columns > 0 && values[0]) *static_cast<std::string*>(out) += values[0];
      return 0;
    };
    if (sqlite3_exec(db.get(), "PRAGMA quick_check", collect, &verdict, nullptr) != SQLITE_OK) {
      Fail("cannot check");
    }
    if (verdict != "ok") {
      throw PreferencesError(Describe(file) + ": damaged: " + verdict.substr(0, 200), true);
    }
  }

  // Binds `params` in order, runs the statement to the end and resets it;
  // `onRow` sees each result row.
  template <typename OnRow>
  void Run(const Statement& statement, const char* action, const std::string* key,
           std::initializer_list<const std::string*> params, OnRow&& onRow,
           const char* note = "") const {
    sqlite3_stmt* stmt = statement.get();
    struct Reset {
      sqlite3_stmt* stmt;
      ~Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
      }
    } reset{stmt};
    int index = 1;
    for (const std::string* param : params) {
      // Past the length limit this fails with "string or blob too big".
      if (sqlite3_bind_text64(stmt, index++, param->data(), param->size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8) != SQLITE_OK) {
        Fail(action, key, note);
      }
    }
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) return;
      if (rc != SQLITE_ROW) Fail(action, key, note);
      onRow(stmt);
    }
  }

  void Exec(const Statement& statement, const char* action, const std::string* key,
            std::initializer_list<const std::string*> params, const char* note = "") const {
    Run(statement, action, key, params, [](sqlite3_stmt*) {}, note);
  }

  std::vector<std::pair<std::string, std::string>> Pairs(const Statement& statement,
                                                         const char* action) const {
    std::vector<std::pair<std::string, std::string>> out;
    Run(statement, action, nullptr, {}, [&out](sqlite3_stmt* stmt) {
      out.emplace_back(ColumnString(stmt, 0), ColumnString(stmt, 1));
    });
    return out;
  }
};

PreferencesStore::PreferencesStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.file = std::move(file);

  const std::filesystem::path parent = impl.file.parent_path();
  if (!parent.empty()) {
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
      throw PreferencesError(Describe(impl.file) + ": cannot create directory '" +
                             parent.string() + "': " + error.message());
    }
  }

  std::error_code sizeError;
  const bool fresh = std::filesystem::file_size(impl.file, sizeError) == 0 || sizeError;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(impl.file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  impl.db.reset(raw);
  if (rc != SQLITE_OK) {
    if (!raw) throw PreferencesError(Describe(impl.file) + ": cannot open: out of memory");
    impl.Fail("cannot open");
  }
  sqlite3* db = impl.db.get();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxTextBytes));
  impl.CheckSound();
  for (const char* sql : {kModeSql, fresh ? kNoSyncSql : kFullSyncSql, kTablesSql, kFullSyncSql}) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) impl.Fail("cannot set up");
  }

  const auto& path = impl.file;
  impl.get = Statement(db, path, "SELECT text FROM prefs WHERE key = ?1");
  impl.upsert = Statement(db, path,
                          "INSERT INTO prefs (key, text) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET text = excluded.text");
  impl.remove = Statement(db, path, "DELETE FROM prefs WHERE key = ?1");
  impl.removeAll = Statement(db, path, "DELETE FROM prefs");
  impl.all = Statement(db, path, "SELECT key, text FROM prefs ORDER BY key");
  impl.setAside = Statement(db, path, "INSERT INTO set_aside (key, text) VALUES (?1, ?2)");
  impl.setAsideAll = Statement(db, path, "SELECT key, text FROM set_aside ORDER BY id");
  // IMMEDIATE takes the write lock up front, so a busy database fails (after
  // the timeout) before anything is written rather than at commit.
  impl.begin = Statement(db, path, "BEGIN IMMEDIATE");
  impl.commit = Statement(db, path, "COMMIT");
  impl.rollback = Statement(db, path, "ROLLBACK");
}

PreferencesStore::~PreferencesStore() = default;
PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;

std::optional<std::string> PreferencesStore::Get(const std::string& key) const {
  std::optional<std::string> text;
  impl_->Run(impl_->get, "cannot read", &key, {&key},
             [&text](sqlite3_stmt* stmt) { text = ColumnString(stmt, 0); });
  return text;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
  return Get(key).value_or(fallback);
}

bool PreferencesStore::HasKey(const std::string& key) const { return Get(key).has_value(); }

void PreferencesStore::Set(const std::string& key, const std::string& text) {
  impl_->Exec(impl_->upsert, "cannot write", &key, {&key, &text});
}

void PreferencesStore::SetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  Impl& impl = *impl_;
  // Rolls back unless committed, whatever is thrown on the way.
  struct Transaction {
    Impl& impl;
    bool done = false;
    ~Transaction() {
      // Some errors (I/O, full disk) have already rolled back on their own.
      if (!done && !sqlite3_get_autocommit(impl.db.get())) {
        sqlite3_step(impl.rollback.get());
        sqlite3_reset(impl.rollback.get());
      }
    }
  };
  impl.Exec(impl.begin, "cannot begin a transaction", nullptr, {});
  Transaction transaction{impl};
  for (const auto& [key, text] : entries) {
    impl.Exec(impl.upsert, "cannot write", &key, {&key, &text}, " (nothing was saved)");
  }
  impl.Exec(impl.commit, "cannot commit", nullptr, {}, " (nothing was saved)");
  transaction.done = true;
}

void PreferencesStore::Delete(const std::string& key) {
  impl_->Exec(impl_->remove, "cannot delete", &key, {&key});
}

void PreferencesStore::DeleteAll() { impl_->Exec(impl_->removeAll, "cannot delete all keys", nullptr, {}); }

std::vector<std::pair<std::string, std::string>> PreferencesStore::All() const {
  return impl_->Pairs(impl_->all, "cannot list keys");
}

void PreferencesStore::SetAside(const std::string& key, const std::string& text) {
  impl_->Exec(impl_->setAside, "cannot set aside", &key, {&key, &text});
}

std::vector<std::pair<std::string, std::string>> PreferencesStore::SetAsideEntries() const {
  return impl_->Pairs(impl_->setAsideAll, "cannot list set-aside entries");
}

const std::filesystem::path& PreferencesStore::File() const { return impl_->file; }

}  // namespace engine
