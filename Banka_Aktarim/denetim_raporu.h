#pragma once
// The Markdown audit report of a bank account (fixed line shapes: the core reads it back to
// show the last audit without running anything) and its reader.
#include "Banka_Aktarim/denetim.h"

namespace banka_aktarim::denetim {

// The report's text for the given audit; `ekstre_adi` and `aktarim_adi` are the file names
// shown in its header. Lines end with "\n".
QString denetim_raporu_metni(const Denetim& D, const QString& firma_adi, const QString& ekstre_adi,
                             const QString& aktarim_adi, const HareketListesi& hareketler);

// Writes `<FIRMA>_banka_denetim_raporu[_<dönem>][__<kod>].md` under Fis_Raporu (CR LF on
// Windows), then the review file, and returns the report's path. A statement that cannot be
// found any more shows as "—" in the header; the report is written all the same. A file that
// cannot be written throws std::runtime_error with a sentence naming it.
QString yaz(const Denetim& D, const QString& dizin, const QString& firma, const HareketListesi& hareketler,
            const Json& kural, const std::optional<DonemBilgi>& donem);
inline QString yaz(const DenetimSonucu& s) { return yaz(s.D, s.dizin, s.firma, s.hareketler, s.kural, s.donem); }

// The checks of a written report: names, states (from the badges), summaries and detail
// lines. A missing or unreadable file gives an empty list.
QList<Kontrol> denetim_raporu_oku(const QString& yol);
// The same from the report's text.
QList<Kontrol> denetim_raporu_coz(const QString& metin);

} // namespace banka_aktarim::denetim
