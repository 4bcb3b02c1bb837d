#pragma once
// The program's own release notes and usage tips: fixed data that ships with each version.
// Nothing is read from disk and no request leaves the computer; a new version brings its notes
// with it. The first record of `SURUM_NOTLARI` always describes the running version.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cekirdek::duyurular {

// One released version.
struct SurumNotu {
    QString surum;        // "1.140.0"
    QString tarih;        // "27.10.2026", shown as stored
    QString baslik;       // one-line headline
    QStringList maddeler; // bullets, one or two sentences each
};

// The version history, newest first.
const std::vector<SurumNotu>& SURUM_NOTLARI();
// The tips, in the order consecutive days show them.
const QStringList& IPUCLARI();

// The first max(1, en_cok) records, or the whole table when it is shorter.
std::vector<SurumNotu> duyurular(int en_cok = 3);
std::vector<SurumNotu> duyurular(const std::vector<SurumNotu>& tablo, int en_cok);

// The day's number counting 1 January of year 1 (proleptic Gregorian) as day 1.
qint64 gun_numarasi(const QDate& gun);
// The tip of the given day (today's local date when none): index day number modulo the count;
// the empty text when there are no tips.
QString gunun_ipucu(std::optional<QDate> bugun = std::nullopt);
QString gunun_ipucu(const QStringList& ipuclari, const QDate& bugun);

} // namespace cekirdek::duyurular
