#pragma once
// The names of the office modules as the rail, their pages, the home-page cards and the
// messages that point to them show them: one source for each name, capitals derived from it.
#include <QString>
#include <QStringView>

namespace cekirdek::modul_adlari {

// The declaration-tracking page.
inline constexpr QStringView BEYANNAME_TAKIBI = u"Beyanname Takibi";
// The client-accounts page.
inline constexpr QStringView MUSTERI_CARI = u"Müşteri Cari";

// A name in capitals by the Turkish rule, as card titles show it: "i" becomes "İ" and "ı"
// becomes "I" ("Müşteri Cari" → "MÜŞTERİ CARİ").
QString buyuk_harf(QStringView ad);

} // namespace cekirdek::modul_adlari
