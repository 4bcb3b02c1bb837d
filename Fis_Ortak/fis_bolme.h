#pragma once
// Vouchers at Velon's limits: a voucher holds at most FIS_DETAY_SINIRI detail lines (below
// Velon's limit of 400), so a longer one is split into parts "<no>-1", "<no>-2", … between
// the items that make it (a movement, a record), never inside one; an import workbook should
// hold at most FIS_SAYISI_SINIRI vouchers. Every voucher generator splits through
// `fisleri_bol`.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace fis_ortak {

inline constexpr int FIS_DETAY_SINIRI = 390;
inline constexpr int FIS_SAYISI_SINIRI = 50;

// Line blocks of one voucher in order -> part number of each block (0 = the voucher is not
// split). A new part begins when the current part holds lines and the next block would
// carry it past the limit; a block is never cut. A limit of 0 or below never splits.
std::vector<int> parcalara_bol(const std::vector<int>& blok_satirlari, int sinir);

// Item i belongs to the voucher numbered `nolar[i]` and brings `satirlar[i]` detail lines.
// Every voucher whose lines pass `sinir` is split by parcalara_bol over its items in their
// order: their numbers become "<no>-<part>" in place. Returns {number before the split:
// parts}, empty when nothing was split.
std::map<QString, int> fisleri_bol(QStringList& nolar, const std::vector<int>& satirlar, int sinir);

} // namespace fis_ortak
