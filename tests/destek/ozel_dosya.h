#pragma once
// Entries that look like files but are none, for tests of the finders and readers that must
// refuse them: a named pipe (a reader that opens it waits for a writer for ever) and a
// broken link.
#include <QString>

namespace test_destek {

// Creates a named pipe at `yol`; false where the platform has none (Windows) or it fails.
bool boru_yap(const QString& yol);
// A link at `yol` to a path that does not exist.
bool kirik_baglanti_yap(const QString& yol);

} // namespace test_destek
