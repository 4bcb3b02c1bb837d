// A checker of the history store's archive writes, for tests that need one write among several
// to fail the way a full disk or a held file would. Without a checker every write goes ahead.
#pragma once

#include <QString>

#include <functional>

namespace cekirdek::gecmis_deposu {

// Given the module and key about to be archived, false refuses the write: `arsivle` answers
// nothing, as when the store cannot be written.
using YazmaDenetcisi = std::function<bool(const QString& modul, const QString& anahtar)>;
void yazma_denetcisi_koy(YazmaDenetcisi denetci);

} // namespace cekirdek::gecmis_deposu
