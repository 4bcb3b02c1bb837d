/*
 * Turns a journal workbook into vouchers with their legs and derives, in memory, proposals for
 * which account a recurring bank description belongs to. analiz drives it: oku picks a sheet,
 * finds the column roles and walks the rows, then _baglam loads the chart, rules and learned
 * matches that the proposals are tested against. Legs of bank vouchers are grouped by description
 * fingerprint, and a group becomes a candidate when it passes a chain of refusals; the refusals
 * are recorded with a reason. Learnings installed through ek_analiz_ekle then run on the same
 * vouchers, context and result. The installed list is the shared state here and is guarded by a
 * mutex, while the context holds a lazily filled cache that expects the workbook title to be set
 * first.
 */
#include "Cekirdek/banka/yevmiye.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace cekirdek::yevmiye {

namespace ba = banka_aktarim;
using altyapi::HucreDegeri;
using altyapi::Json;
using altyapi::XlsxKitap;
using altyapi::XlsxSatiri;
using ba::N;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.yevmiye")); }

// ---- Sentences ---------------------------------------------------------------------------------

const QString HIZLI = QStringLiteral("hizli");
const QString TAM = QStringLiteral("tam");

QString kilitli_cumlesi(const QString& neden) {
    return QStringLiteral("Yevmiye defteri başka bir programda açık, okunamadı:\n%1\n\n"
                          "Excel'de açık olan dosyayı kapatıp tekrar deneyin.")
        .arg(neden);
}

QString acilamadi_cumlesi(const QString& neden) {
    return QStringLiteral("Yevmiye defteri Excel'i açılamadı:\n%1").arg(neden);
}

QString taninmadi_cumlesi(const QString& ad, const QString& ozet) {
    return QStringLiteral("Yevmiye defteri biçimi tanınmadı: dosyada fiş başlığı (örn. "
                          "00001-----00001-----MAHSUP-----01/01/2026) bulunamadı.\n"
                          "Velon'un 'Yevmiye Defteri' Excel çıktısını seçtiğinizden emin olun: %1\nOkunan: %2")
        .arg(ad, ozet);
}

const QString PLAN_SARTI = QStringLiteral(
    "Yevmiyeden öğrenme hesap kodu yazar — önce firmanın hesap planını yükleyin (HESAP PLANI ŞARTI).");

// A workbook that cannot be opened or read: held by another program (or not readable for us),
// or anything else.
[[noreturn]] void acma_hatasi(const altyapi::DosyaHatasi& h) {
    using T = altyapi::DosyaHatasi::Tur;
    if (h.tur == T::Acilamadi || h.tur == T::Tutuluyor) throw MotorHatasi(kilitli_cumlesi(h.cumle()));
    throw MotorHatasi(acilamadi_cumlesi(h.cumle()));
}

// ---- Cells ---------------------------------------------------------------------------------------

// The text of a cell as a header is compared: text as is, numbers and dates as written.
QString hucre_metni(const HucreDegeri& h) { return h.metin_mi() ? h.metin() : h.yazi(); }

// A header cell folded as every reader of an outside table folds it (line breaks and blanks too).
QString katli(const HucreDegeri& h) { return altyapi::baslik_katla(hucre_metni(h)); }

// The account code of a row: trimmed text; a number of at least 100 as its decimal text
// (whole numbers without a fraction, else the shortest text that reads back the same).
QString kod_metni(const HucreDegeri& h) {
    // Text comes back whatever it says, so the voucher headers, "TOPLAM" and "HESAP KODU" lines
    // standing in the code column also reach oku through this function.
    if (h.metin_mi()) return h.metin().trimmed();
    if (!h.sayi_mi()) return {};
    const double d = h.sayi();
    // An empty result makes oku pass over the row, so small numbers such as a row counter of 12 in
    // the code column are not taken for accounts.
    if (!std::isfinite(d) || d < 100) return {};
    // The 1e15 bound keeps the cast within qint64 and within the whole numbers a double holds
    // exactly. A cell of 102 gives "102", while 120.5 falls through to the next line and gives
    // "120.5".
    if (d == std::floor(d) && d < 1e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

bool bos_metin_degil(const HucreDegeri& h) { return h.metin_mi() && !h.metin().trimmed().isEmpty(); }

// Titles in folded form, since they are compared with katli. The order is a contract with the
// pointer array in sutun_rolleri, and entry 0 also marks the heading row there and in the title
// search of oku.
const QStringList& ROL_BASLIKLARI() {
    static const QStringList l{QStringLiteral("HESAP KODU"), QStringLiteral("HESAP ADI"), QStringLiteral("ACIKLAMA"),
                               QStringLiteral("DETAY"),      QStringLiteral("BORC"),      QStringLiteral("ALACAK")};
    return l;
}

bool ile_baslar(const QString& kod, const QStringList& onekler) {
    return std::any_of(onekler.begin(), onekler.end(), [&](const QString& o) { return kod.startsWith(o); });
}

} // namespace

// ---- Headers and descriptions -------------------------------------------------------------------

std::optional<FisBasligi> fis_basligi(const QString& metin) {
    // The type group is lazy but must be followed by dashes and a date, so a type with its own
    // hyphen stays whole: "00001-----00002-----A-B-----01/01/2026" gives "A-B". There is no end
    // anchor, so text after the date does not spoil the match.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{3,6})-+(\d{3,6})-+(.+?)-+(\d{2})/(\d{2})/(\d{4}))"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(metin);
    if (!m.hasMatch()) return std::nullopt;
    FisBasligi b;
    b.yev = m.captured(1);
    b.no = m.captured(2);
    b.tip = m.captured(3).trimmed();
    // The captures are day, month, year, and QDate wants the reverse. A header dated 31/02/2026
    // still counts as a voucher header; its date just stays empty, so its rows are not added to
    // the voucher before it.
    const QDate g(m.captured(6).toInt(), m.captured(5).toInt(), m.captured(4).toInt());
    if (g.isValid()) b.tarih = g;
    return b;
}

AciklamaParcalari aciklama_ayir(const QString& aciklama) {
    // "EF 12345 05/03 KIRA" splits into "EF", "12345" and "KIRA"; the day and month are matched
    // but not kept. A first word of more than four characters fails the pattern, and the whole
    // trimmed text becomes the detail.
    static const QRegularExpression re(QStringLiteral(R"(^(\S{1,4})\s+(\S+)\s+\d{2}/\d{2}\s*(.*)$)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const QString t = aciklama.trimmed();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return {QString(), QString(), t};
    return {m.captured(1), m.captured(2), m.captured(3).trimmed()};
}

SutunRolleri sutun_rolleri(const std::vector<XlsxSatiri>& satirlar) {
    SutunRolleri r;
    // The search stops after 200 rows, so a sheet without a heading row costs little and keeps the
    // default columns.
    const std::size_t n = std::min<std::size_t>(satirlar.size(), 200);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& dolu = satirlar[i].dolu_hucreler();
        const bool baslik = std::any_of(dolu.begin(), dolu.end(),
                                        [](const auto& h) { return katli(h.second) == ROL_BASLIKLARI()[0]; });
        if (!baslik) continue;
        // These pointers stand in the same order as ROL_BASLIKLARI, because the index found there
        // selects the field to write. Reordering one without the other would silently swap
        // columns, for example debit and credit.
        int* roller[] = {&r.kod, &r.ad, &r.acik, &r.detay, &r.borc, &r.alacak};
        for (const auto& [sutun, deger] : dolu) {
            const qsizetype rol = ROL_BASLIKLARI().indexOf(katli(deger));
            if (rol >= 0) *roller[rol] = static_cast<int>(sutun);
        }
        // Just the first heading row decides. Journals may repeat the headings further down, and
        // oku skips such rows by their text.
        break;
    }
    return r;
}

// ---- Sheet and mode choice ----------------------------------------------------------------------

SayfaOkumasi _sayfayi_oku(const QString& yol) {
    // Both passes append to this one summary, so the message for an unrecognised workbook shows
    // what each pass saw on each sheet.
    QStringList ozet;
    auto satir_ozeti = [&](const QString& gecis, const QString& sayfa, std::size_t n) {
        ozet << QStringLiteral("%1/%2: %3 satır").arg(gecis, sayfa, QString::number(n));
    };
    auto baslik_mi = [](const XlsxSatiri& s) {
        const HucreDegeri& h = s[0];
        return h.metin_mi() && fis_basligi(h.metin().trimmed()).has_value();
    };
    // The sheet read is said when it is not the one a reader reads by default.
    auto okunan = [&](std::vector<XlsxSatiri>&& satirlar, const QString& ad, bool varsayilan) {
        SayfaOkumasi o{std::move(satirlar), ozet.join(QStringLiteral("; ")), {}};
        if (!varsayilan) o.bilgi = QStringLiteral("'%1' sayfası okundu").arg(ad);
        return o;
    };

    // The file by its content: the streaming pass reads XLSX workbooks only; a legacy
    // workbook (whatever its name) goes to the whole-sheet pass, and a file that is no
    // workbook is refused there with what it is.
    const std::optional<altyapi::IcerikTuru> tur = altyapi::dosya_icerigi(yol);
    // A file whose content could not be determined also takes this branch, so that its opening
    // failure is reported through acma_hatasi.
    if (!tur || *tur == altyapi::IcerikTuru::Xlsx) {
        // Streaming: each sheet row by row, without a tree of the sheet.
        auto k = XlsxKitap::ac(yol);
        if (!k) acma_hatasi(k.hata());
        for (int i = 0; i < k->sayfa_adlari().size(); ++i) {
            std::vector<XlsxSatiri> satirlar;
            bool baslik = false;
            const altyapi::Durum d = k->sayfa_tara(
                i,
                [&](int no, XlsxSatiri&& s) {
                    if (!baslik && baslik_mi(s)) baslik = true;
                    const auto u = static_cast<std::size_t>(no);
                    // Rows are stored at their own row number, so gaps stay as default rows and
                    // the index equals the sheet row: rows 0 and 4 alone give a vector of five.
                    // The 200-row and 10-row searches count these gaps too.
                    if (u >= satirlar.size()) satirlar.resize(u + 1);
                    satirlar[u] = std::move(s);
                },
                [&](qsizetype) {
                    // Drops the rows gathered so far together with the header flag when the scan
                    // calls back here. Clearing one without the other could select a sheet for a
                    // header that is no longer among its rows.
                    satirlar.clear();
                    baslik = false;
                });
            if (!d) acma_hatasi(d.hata());
            satir_ozeti(HIZLI, k->sayfa_adlari()[i], satirlar.size());
            // The test waits for the end of the scan because the caller needs the complete sheet,
            // not just the part up to the header.
            if (baslik) return okunan(std::move(satirlar), k->sayfa_adlari()[i], i == k->etkin_sayfa());
        }
    }

    // Whole sheets; without a header anywhere the largest one.
    auto k = altyapi::DisKitap::ac(yol);
    if (!k) acma_hatasi(k.hata());
    std::vector<XlsxSatiri> en_buyuk;
    bool en_buyuk_var = false;
    for (int i = 0; i < k->sayfa_adlari().size(); ++i) {
        auto s = k->sayfa(i);
        if (!s) acma_hatasi(s.hata());
        satir_ozeti(TAM, k->sayfa_adlari()[i], s->satirlar.size());
        if (std::any_of(s->satirlar.begin(), s->satirlar.end(), baslik_mi))
            return okunan(std::move(s->satirlar), k->sayfa_adlari()[i], i == k->varsayilan_sayfa());
        // The strict comparison keeps the earlier of two equally long sheets. The flag lets the
        // first sheet in even when it has no rows.
        if (!en_buyuk_var || s->satirlar.size() > en_buyuk.size()) {
            en_buyuk = std::move(s->satirlar);
            en_buyuk_var = true;
        }
    }
    // Not an error yet: the header test above looks at the first column, whereas oku reads the
    // code column named by the headings, which may be another one. If oku finds no voucher there
    // either, it throws with this summary.
    return {std::move(en_buyuk), ozet.join(QStringLiteral("; ")), {}};
}

// ---- Reading -------------------------------------------------------------------------------------

QList<YevmiyeFis> oku(const QString& yol, YevmiyeKunye* kunye) {
    const SayfaOkumasi okuma = _sayfayi_oku(yol);
    const auto& satirlar = okuma.satirlar;

    if (kunye) {
        const std::size_t n = std::min<std::size_t>(satirlar.size(), 10);
        for (std::size_t i = 0; i < n; ++i) {
            const HucreDegeri& h = satirlar[i][0];
            if (!bos_metin_degil(h)) continue;
            const QString t = h.metin().trimmed();
            // The title stands above the first voucher, so meeting a header ends the search and
            // leaves `unvan` unset.
            if (fis_basligi(t)) break;
            // The folded text serves the comparisons; `unvan` receives the text as written. Lines
            // with a colon, such as "label: value", are passed over too.
            const QString f = N(t);
            // The column header row is no title either.
            if (f.startsWith(QStringLiteral("YEVMIYE")) || t.contains(u':') || f.startsWith(ROL_BASLIKLARI()[0]))
                continue;
            kunye->unvan = t;
            break;
        }
    }

    const SutunRolleri r = sutun_rolleri(satirlar);
    // Amounts written as text are read as the lists' are: one number each, the decimal
    // separator voted over the sheet's amount columns.
    int virgul = 0, nokta = 0;
    // One vote per text cell in the amount columns, and none from a cell whose text does not
    // settle the separator. Voting over the whole sheet lets clear cells decide for ambiguous
    // ones: "1.234,56" shows a comma, and "1.234" is then read by the same rule.
    for (const XlsxSatiri& satir : satirlar)
        for (const int c : {r.borc, r.alacak, r.detay})
            if (const HucreDegeri& h = satir[static_cast<std::size_t>(c)]; h.metin_mi()) {
                const std::optional<altyapi::Ondalik> o = altyapi::ondalik_kaniti(h.metin());
                if (o == altyapi::Ondalik::Virgul) ++virgul;
                else if (o == altyapi::Ondalik::Nokta) ++nokta;
            }
    // A tie, including no votes at all, goes to the comma.
    const altyapi::Ondalik ondalik = nokta > virgul ? altyapi::Ondalik::Nokta : altyapi::Ondalik::Virgul;
    // Numeric cells bypass the vote because they carry no separator. No value means "no amount
    // here", which the row logic below keeps apart from an amount of zero.
    const auto tutari = [&](const HucreDegeri& h) -> std::optional<double> {
        if (h.sayi_mi()) return std::isfinite(h.sayi()) ? std::optional<double>(h.sayi()) : std::nullopt;
        if (h.metin_mi()) return altyapi::tablo_tutari(h.metin(), ondalik);
        return std::nullopt;
    };
    QList<YevmiyeFis> fisler;
    QString yon;
    // Counted over the whole sheet, before analiz applies its month and account filters;
    // banka_teshisi relies on that to tell "filtered out" from "not there".
    int satir_102 = 0, okunamayan_102 = 0;
    QString okunamayan_ornek;
    for (const XlsxSatiri& satir : satirlar) {
        const QString kod = kod_metni(satir[static_cast<std::size_t>(r.kod)]);
        if (kod.isEmpty()) continue;
        // Tested before anything else because headers share the code column with account codes.
        if (auto b = fis_basligi(kod)) {
            YevmiyeFis f;
            f.yev = b->yev;
            f.no = b->no;
            f.tip = b->tip;
            f.tarih = b->tarih;
            fisler.append(std::move(f));
            // Without this reset, detail rows before the new voucher's first main row would take
            // their direction from the previous voucher.
            yon.clear();
            continue;
        }
        if (fisler.isEmpty()) continue;
        YevmiyeFis& fis = fisler.last();
        const QString katli_kod = N(kod);
        // The text is taken from the second column of the sheet, not from a column role. A cell
        // there that is not text stores an empty string, so the voucher still counts as having a
        // description row.
        if (katli_kod.startsWith(QStringLiteral("FIS ACIKLAMA"))) {
            const HucreDegeri& ikinci = satir[1];
            fis.fis_aciklama = ikinci.metin_mi() ? ikinci.metin().trimmed() : QString();
            continue;
        }
        // Repeated headings and totals are not bookings. A total row let through would overwrite
        // the carried direction with its own amounts and could end up as a leg.
        if (katli_kod.startsWith(QStringLiteral("HESAP KODU")) || katli_kod.startsWith(QStringLiteral("TOPLAM")))
            continue;

        const HucreDegeri& borc = satir[static_cast<std::size_t>(r.borc)];
        const HucreDegeri& alacak = satir[static_cast<std::size_t>(r.alacak)];
        const HucreDegeri& detay = satir[static_cast<std::size_t>(r.detay)];
        double tutar = 0;
        const std::optional<double> b_tutar = tutari(borc), a_tutar = tutari(alacak), d_tutar = tutari(detay);
        // A debit or credit amount marks a main row and sets the direction for what follows: after
        // a debit of 500, detail rows of 300 and 200 are also stored as "B".
        if (b_tutar || a_tutar) {
            yon = b_tutar ? QStringLiteral("B") : QStringLiteral("A");
            tutar = b_tutar ? *b_tutar : *a_tutar;
        } else if (d_tutar) {
            // A detail row leaves `yon` as it is; before any main row in the voucher the direction
            // is empty.
            tutar = *d_tutar;
        } else {
            // Kept for the diagnosis, so that unreadable amounts are not reported as missing bank
            // rows. The break counts a row once even when several of its cells hold such text, and
            // the first example is the one kept.
            if (kod.startsWith(QStringLiteral("102"))) {
                for (const HucreDegeri* h : {&borc, &alacak, &detay})
                    if (h->metin_mi() && !h->metin().trimmed().isEmpty()) {
                        if (okunamayan_ornek.isEmpty()) okunamayan_ornek = h->metin().trimmed();
                        ++okunamayan_102;
                        break;
                    }
            }
            continue;
        }
        // Marked before the description test below, since a 102 row without a description produces
        // no leg and the voucher would otherwise not be recognised as a bank voucher.
        if (kod.startsWith(QStringLiteral("102"))) {
            ++satir_102;
            fis.banka_izi = true;
        }
        const HucreDegeri& acik = satir[static_cast<std::size_t>(r.acik)];
        // This test has to follow the amount handling: a main row without a description still sets
        // the direction for its detail rows, although it adds no leg itself.
        if (!bos_metin_degil(acik)) continue;

        const HucreDegeri& ad = satir[static_cast<std::size_t>(r.ad)];
        const AciklamaParcalari p = aciklama_ayir(acik.metin());
        fis.bacaklar.append({kod, ad.bos_mu() ? QString() : hucre_metni(ad), yon, tutar, p.tur, p.evrak, p.detay});
    }
    // Filled before the check for vouchers, so a caller that catches the exception still has these
    // values.
    if (kunye) {
        kunye->sayfa_bilgisi = okuma.bilgi;
        kunye->satir_102 = satir_102;
        kunye->satir_102_okunamayan = okunamayan_102;
        kunye->okunamayan_ornek = okunamayan_ornek;
    }
    if (fisler.isEmpty()) throw MotorHatasi(taninmadi_cumlesi(QFileInfo(yol).fileName(), okuma.ozet));
    return fisler;
}

QString _firma_dizini(const QString& firma) { return banka_akis::firma_klasoru(firma); }

// ---- Context -------------------------------------------------------------------------------------

const QStringList& _CARI_GRUPLARI() {
    // Matched as prefixes by ile_baslar: "120.01.005" falls under "12", while "150.01" matches
    // none, because only "159" of the codes beginning with 15 is listed.
    static const QStringList l{QStringLiteral("12"),  QStringLiteral("13"), QStringLiteral("159"),
                               QStringLiteral("195"), QStringLiteral("32"), QStringLiteral("33"),
                               QStringLiteral("34")};
    return l;
}

// The extern declaration in the header gives this const external linkage; a namespace-scope const
// is otherwise private to its own source file.
const QString ISLETME_MESAJI = QStringLiteral(
    "İşletme defterinde yevmiye öğrenmesi yok — Z Raporu Girişi ve Giderler kendi 'Velon'dan Öğren' düğmesini "
    "kullanır (firma sayfası).");

// Rethrows the stored exception to get its type back and choose the message. The final handler
// keeps any other type from escaping, and the null test is needed because rethrowing a null
// exception_ptr is undefined. Paths in the message are masked before logging.
void _sessiz_gunluk(std::exception_ptr hata) {
    QString metin;
    try {
        if (hata) std::rethrow_exception(hata);
    } catch (const altyapi::MotorDurdu& e) {
        metin = e.cumle();
    } catch (const std::exception& e) {
        metin = QString::fromUtf8(e.what());
    } catch (...) {
        metin = QStringLiteral("bilinmeyen hata");
    }
    log_().warning(QStringLiteral("Yevmiye: okunamadı, boş sayıldı: %1").arg(gunluk::yol_maskele(metin)));
}

void _isletme_kapisi(const QString& dizin) {
    if (defter::turu(dizin) == defter::ISLETME) throw MotorHatasi(ISLETME_MESAJI);
}

// The chart is the one store this function insists on with its own message; an unreadable rule
// file or memory is logged and the context is built without it. The later steps use earlier
// results, so the order matters.
YevmiyeBaglam _baglam(const QString& dizin, const QString& firma) {
    YevmiyeBaglam C;
    C.dizin = dizin;
    C.firma = firma;
    // Both failure types become MotorHatasi with the chart requirement appended, so the user reads
    // what went wrong and what to do first.
    try {
        C.plan = ba::hesap_plani_oku(ba::hesap_plani_bul(dizin));
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(e.cumle().trimmed() + QStringLiteral("\n\n") + PLAN_SARTI);
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(e.cumle().trimmed() + QStringLiteral("\n\n") + PLAN_SARTI);
    }

    for (const ba::BankaHesabi& h : ba::banka_hesaplari(dizin)) C.banka_kodlar.insert(h.kod);

    for (const QString& yol : ba::kural_yollari(dizin)) {
        // A rule file that cannot be read, or whose root is not an object, is left out while the
        // remaining files still contribute their codes.
        const auto j = _sessiz([&] { return fis_ortak::json_oku(yol); });
        if (!j || !j->is_object()) continue;
        const QString vars =
            fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(*j, "varsayilan_hesap"), "kod")).trimmed();
        if (!vars.isEmpty()) C.vars_kodlar.insert(vars);
        for (const QString& k : ba::json_metin_listesi(fis_ortak::json_al(*j, "hesap_plani_disi_kodlar")))
            if (!k.trimmed().isEmpty()) C.disi.insert(k.trimmed());
        // With several files naming the company the last non-empty name wins; the folder name
        // fills in when none does.
        const QString ad = fis_ortak::json_metin(fis_ortak::json_al(*j, "firma")).trimmed();
        if (!ad.isEmpty()) C.firma_adi = ad;
    }
    if (C.firma_adi.isEmpty()) C.firma_adi = firma;

    // The flag keeps "could not be read" apart from "nothing learned yet", which look the same in
    // the empty memory left behind.
    if (auto o = _sessiz([&] { return ba::ogrenilen_yukle(dizin); })) C.ogrenilen = std::move(*o);
    else C.ogrenilen_okunamadi = true;

    C.ustler = fis_ortak::baslik_kodlari(C.plan);

    try {
        // `ana_kural` is set after the load returns, so a failure leaves it false.
        // _kendi_kelimeleri depends on it to accept the company title from these rules.
        C.kural = ba::kurallari_yukle(dizin);
        C.ana_kural = true;
    } catch (const altyapi::MotorDurdu&) {
        // No main rule file (or one that cannot be read, passed over like any unreadable
        // rule file): the general rules give the words to leave out.
        _sessiz_gunluk(std::current_exception());
        // `kural` stays an empty object when the general file is missing, unreadable or not an
        // object, so the step after it has an object to work on in each case.
        const QString genel = fis_ortak::GENEL_KURAL();
        C.kural = Json::object();
        if (QFileInfo(genel).isFile())
            if (auto g = _sessiz([&] { return fis_ortak::json_oku(genel); }); g && g->is_object()) C.kural = *g;
    }
    // Comes last because the excluded words are derived from whichever rules were settled on
    // above.
    C.eleme = ba::eleme_kumesi(C.kural);
    return C;
}

bool _yaprak(const YevmiyeBaglam& C, const QString& kod) { return C.plan.contains(kod) && !C.ustler.contains(kod); }

// With "HAVALE" as the fingerprint of two different descriptions this is true, as the one shared
// word cannot tell them apart. A fingerprint of two words, or a single distinct description, gives
// false.
bool _iz_ayirt_etmiyor(const QString& pi, const QSet<QString>& aciklamalar) {
    return !pi.contains(u' ') && aciklamalar.size() > 1;
}

// Computes on first use and stores the result in the mutable cache of a const context. The
// returned reference lives as long as that context, and a `defter_unvani` set after the first call
// has no effect. The cache has no lock, so a context should not be shared between threads before
// it is filled.
const QSet<QString>& _kendi_kelimeleri(const YevmiyeBaglam& C) {
    if (C.kendi_kelimeler) return *C.kendi_kelimeler;
    QStringList unvanlar;
    const QString kayitli = defter::unvan(C.dizin);
    if (!kayitli.isEmpty()) unvanlar << kayitli;
    // Each title source is tried only when those before it gave nothing: the registered title, the
    // main rules, the workbook. Testing `ana_kural` keeps a title from the general rules from
    // passing as this company's own.
    if (unvanlar.isEmpty() && C.ana_kural) unvanlar = ba::json_metin_listesi(fis_ortak::json_al(C.kural, "firma_unvani"));
    if (unvanlar.isEmpty() && !C.defter_unvani.trimmed().isEmpty()) unvanlar << C.defter_unvani;
    QSet<QString> k;
    // Words of one or two letters and excluded words are dropped, because they would make
    // unrelated descriptions look like the company's own title.
    for (const QString& u : unvanlar)
        for (const QString& w : ba::kelimele(u))
            if (w.size() > 2 && !C.eleme.contains(w)) k.insert(w);
    C.kendi_kelimeler = std::move(k);
    return *C.kendi_kelimeler;
}

std::pair<bool, QString> _kesinlik(const QString& pi, const QString& kod, int adet, const YevmiyeBaglam& C,
                                   const QString& hesap_adi) {
    const QSet<QString>& kendi = _kendi_kelimeleri(C);
    // The own-title test concerns current-account cards; other accounts, and companies without a
    // known title, go straight to the count test.
    if (!kendi.isEmpty() && ile_baslar(kod, _CARI_GRUPLARI())) {
        const QStringList iz = ba::kelimele(pi);
        QSet<QString> kart;
        for (const QString& w : ba::kelimele(hesap_adi))
            if (!C.eleme.contains(w)) kart.insert(w);
        // Sets, so a word repeated in the fingerprint counts once towards the two needed below.
        QSet<QString> iz_kendi, ortak;
        for (const QString& w : iz) {
            if (kendi.contains(w)) iz_kendi.insert(w);
            if (kart.contains(w)) ortak.insert(w);
        }
        // True as well when `ortak` is empty, that is when the card's name shares no word with the
        // fingerprint at all.
        const bool ortak_hep_kendi =
            std::all_of(ortak.begin(), ortak.end(), [&](const QString& w) { return kendi.contains(w); });
        // Say the own words are ORNEK and TEKSTIL and the fingerprint holds both. A card named
        // DEMIR that shares nothing with it becomes uncertain; if DEMIR is in the fingerprint too
        // and is not an own word, the card explains the match and the count test decides.
        if (iz_kendi.size() >= 2 && ortak_hep_kendi)
            return {false, QStringLiteral("açıklamayı bu cariye bağlayan yalnız firmanın KENDİ unvanı — kendi hesaplar "
                                          "arası aktarım yanlış cariye gitmiş olabilir, kontrol edin")};
    }
    // Reached after the own-title test, so a single leg with that problem reports the more
    // specific reason. One leg is uncertain, two are enough.
    if (adet < _KESIN_EN_AZ)
        return {false, QStringLiteral("defterde yalnız bir kez görüldü — tek seferlik bir karar olabilir, kontrol edin")};
    return {true, {}};
}

QString banka_teshisi(int fis_sayisi, int satir_102, bool hesap_suzgeci, bool ay_suzgeci, int okunamayan,
                      const QString& ornek) {
    if (fis_sayisi == 0) return {};
    // The order of the cases matters: unreadable amounts are blamed when no 102 row could be read,
    // and a single readable row moves on to the next case. Both values go into one arg call, so a
    // "%1" inside the workbook text is not itself replaced.
    if (satir_102 == 0 && okunamayan > 0)
        return QStringLiteral("Banka fişi bulunamadı: defterde %1 adet 102 satırı var ama tutarları okunamadı (ör. "
                              "'%2') — tutar hücrelerinde tek bir sayı olmalı. Velon'un 'Yevmiye Defteri' Excel "
                              "çıktısını değiştirmeden seçin.")
            .arg(QString::number(okunamayan), ornek);
    if (satir_102 > 0)
        return QStringLiteral("Defterde %1 adet 102 satırı görüldü ama bunlar yalnız AÇILIŞ fişinde ya da seçilen "
                              "süzgecin dışında kaldı — banka fişi sayılmadı.")
            .arg(satir_102);
    const QString yer = (hesap_suzgeci || ay_suzgeci) ? QStringLiteral("seçili banka hesabı/ay süzgeci")
                                                      : QStringLiteral("defter");
    return QStringLiteral("Banka fişi bulunamadı: %1 içinde 102 ile başlayan hiçbir hesap satırı yok. Velon'da "
                          "yevmiyeyi bütün hesaplar ve ilgili aylar için alın; banka hesaplarınız 102 dışında bir "
                          "kodla açıldıysa banka öğrenmesi yapılamaz.")
        .arg(yer);
}

QString YevmiyeAnaliz::durum_metni() const {
    QString m = QStringLiteral("%1 fiş okundu (%2 banka · %3 fatura) — hafızaya %4 yeni eşleşme, %5 KDV hücresi, "
                               "%6 fatura kuralı")
                    .arg(QString::number(fis_sayisi), QString::number(banka_fis_sayisi),
                         QString::number(fatura_fis_sayisi), QString::number(adaylar.size()),
                         QString::number(kdv_adaylar.size()), QString::number(kural_adaylar.size()));
    // The Z proposal is mentioned when the company has no definitions yet; an existing set is not
    // announced as something new.
    if (z_oneri && !z_oneri->mevcut) m += QStringLiteral(", Z tanımı önerisi");
    m += QStringLiteral("; %1 atlandı").arg(atlananlar.size());
    if (!banka_teshis.isEmpty()) m += QStringLiteral(". ") + banka_teshis;
    return m;
}

// ---- The analysis --------------------------------------------------------------------------------

namespace {

// One fingerprint's legs.
struct IzGrubu {
    std::map<QString, int> hesaplar;  // code -> legs, ascending code
    QHash<QString, QString> adlar;    // code -> the last workbook name seen
    QSet<QString> aciklamalar;        // distinct folded details
    QString ornek;
    std::optional<QDate> tarih;
};

// `ilk` and `son` are first set by the same dated voucher, so testing `ilk` covers both before
// they are dereferenced.
QString donem_metni(const QList<YevmiyeFis>& fisler) {
    std::optional<QDate> ilk, son;
    for (const YevmiyeFis& f : fisler) {
        if (!f.tarih) continue;
        if (!ilk || *f.tarih < *ilk) ilk = f.tarih;
        if (!son || *f.tarih > *son) son = f.tarih;
    }
    if (!ilk) return {};
    const QString b = QStringLiteral("dd.MM.yyyy");
    return ilk->toString(b) + QStringLiteral(" – ") + son->toString(b);
}

bool banka_kodu(const QString& kod) { return kod.startsWith(QStringLiteral("102")); }

// The installed learnings by name, in the order of first installation.
struct EkAnalizler {
    // Held for every access to `liste`. The list keeps installation order, which a map sorted by
    // name would lose.
    QMutex kilit;
    QList<QPair<QString, EkAnaliz>> liste;
};
EkAnalizler& ek_analiz_kaydi() {
    // A function-local static is created on first use, so a learning can be installed during the
    // start-up of another source file without depending on initialisation order.
    static EkAnalizler k;
    return k;
}

// A copy of the installed learnings: they run outside the lock.
QList<EkAnaliz> ek_analizler() {
    // Since the copy is used after the lock is released, a learning may itself install or remove
    // one without deadlocking on this non-recursive mutex. Such a change shows from the next
    // analysis on.
    EkAnalizler& k = ek_analiz_kaydi();
    const QMutexLocker kilit(&k.kilit);
    QList<EkAnaliz> l;
    l.reserve(k.liste.size());
    for (const auto& p : k.liste) l.append(p.second);
    return l;
}

} // namespace

void ek_analiz_ekle(const QString& ad, EkAnaliz analiz) {
    EkAnalizler& k = ek_analiz_kaydi();
    const QMutexLocker kilit(&k.kilit);
    // Replacing in place keeps the position in the running order; removing and appending would
    // move the learning to the end.
    for (auto& p : k.liste)
        if (p.first == ad) {
            p.second = std::move(analiz);
            return;
        }
    k.liste.append({ad, std::move(analiz)});
}

bool ek_analiz_kaldir(const QString& ad) {
    EkAnalizler& k = ek_analiz_kaydi();
    const QMutexLocker kilit(&k.kilit);
    return k.liste.removeIf([&](const QPair<QString, EkAnaliz>& p) { return p.first == ad; }) > 0;
}

YevmiyeAnaliz analiz(const QString& firma, const QString& yol, const Ilerleme& ilerleme, const QStringList& aylar,
                     const QString& hesap) {
    // Taken once, so all candidates without a dated leg carry the same time.
    const QDateTime simdi = QDateTime::currentDateTime();
    const QString dizin = _firma_dizini(firma);
    // Refused before the workbook is opened, so a business-ledger company gets this message and
    // not one about the file.
    _isletme_kapisi(dizin);

    banka_akis::_bildir(ilerleme, 5, QStringLiteral("Yevmiye defteri okunuyor…"));
    YevmiyeKunye kunye;
    QList<YevmiyeFis> fisler = oku(yol, &kunye);
    if (!aylar.isEmpty()) {
        const QSet<QString> ay_kumesi(aylar.begin(), aylar.end());
        // A voucher without a valid date cannot be placed in a month, so it drops out as soon as a
        // month filter is given.
        fisler.removeIf([&](const YevmiyeFis& f) {
            return !f.tarih || !ay_kumesi.contains(f.tarih->toString(QStringLiteral("yyyy-MM")));
        });
    }
    if (!hesap.isEmpty()) {
        // Exact comparison, not a prefix: a filter of 102.01 does not keep a voucher whose only
        // such leg is 102.01.001.
        fisler.removeIf([&](const YevmiyeFis& f) {
            return std::none_of(f.bacaklar.begin(), f.bacaklar.end(), [&](const YevmiyeBacak& b) { return b.kod == hesap; });
        });
    }

    banka_akis::_bildir(ilerleme, 55, QStringLiteral("Hesap planı ve hafıza okunuyor…"));
    YevmiyeBaglam C = _baglam(dizin, firma);
    // Has to be set before the first _kesinlik call below, which computes and caches the own-title
    // words.
    C.defter_unvani = kunye.unvan.value_or(QString());

    banka_akis::_bildir(ilerleme, 75, QStringLiteral("Eşleşmeler çıkarılıyor…"));
    YevmiyeAnaliz S;
    S.firma = firma;
    S.yol = yol;
    S.fis_sayisi = static_cast<int>(fisler.size());
    S.satir_102 = kunye.satir_102;
    S.satir_102_okunamayan = kunye.satir_102_okunamayan;
    S.okunamayan_ornek = kunye.okunamayan_ornek;
    S.donem = donem_metni(fisler);

    // An ordered map makes the skip lines come out in the same order for the same workbook.
    std::map<QString, IzGrubu> gruplar;  // ascending fingerprint
    for (const YevmiyeFis& fis : fisler) {
        // Opening vouchers carry balances forward and say nothing about how a bank description was
        // booked. This is also why 102 rows can be present while no bank voucher is counted.
        if (N(fis.tip).startsWith(QStringLiteral("ACILIS"))) continue;
        const bool banka = fis.banka_izi || std::any_of(fis.bacaklar.begin(), fis.bacaklar.end(),
                                                        [](const YevmiyeBacak& b) { return banka_kodu(b.kod); });
        if (!banka) continue;
        ++S.banka_fis_sayisi;
        for (const YevmiyeBacak& b : fis.bacaklar) {
            // The legs on the other side of the bank account are what can be learned; the 102 leg
            // itself is left out, as is a leg whose description is empty after the prefix.
            if (banka_kodu(b.kod) || b.detay.isEmpty()) continue;
            ++S.bacak_sayisi;
            // Counted for the warning at the end; the leg still takes part in the grouping. A
            // detail of 98 characters is not counted, one of 99 without "*" is.
            if (b.detay.size() >= _KESIK_SINIRI && !b.detay.contains(u'*')) ++S.kesik;
            const QString pi = ba::parmak_izi(b.detay);
            if (pi.isEmpty()) {
                ++S.izsiz;
                continue;
            }
            IzGrubu& g = gruplar[pi];
            // Read before the increment below, which adds the first account and would make this
            // false from the start.
            const bool ilk = g.hesaplar.empty();
            ++g.hesaplar[b.kod];
            g.adlar.insert(b.kod, b.ad);
            g.aciklamalar.insert(N(b.detay));
            // The first leg supplies the sample, and a dated leg replaces it when it is not older.
            // With legs dated 05.01, undated and 03.02, the sample ends up from 03.02; on equal
            // dates the later row wins.
            if (ilk || (fis.tarih && (!g.tarih || *fis.tarih >= *g.tarih))) {
                g.ornek = b.detay;
                g.tarih = fis.tarih;
            }
        }
    }

    if (S.banka_fis_sayisi == 0) {
        S.banka_teshis = banka_teshisi(S.fis_sayisi, S.satir_102, !hesap.isEmpty(), !aylar.isEmpty(),
                                       S.satir_102_okunamayan, S.okunamayan_ornek);
        if (!S.banka_teshis.isEmpty()) S.uyarilar << S.banka_teshis;
    }

    auto atla = [&](const QString& grup, const QString& cumle) { S.atlananlar.append({grup, cumle}); };
    // The checks run in order and each refusal ends the group, so a fingerprint gets one reason at
    // most. The conflict check must come first, because the code after it takes the single entry
    // of `hesaplar` as the account.
    for (const auto& [pi, g] : gruplar) {
        if (g.hesaplar.size() > 1) {
            QStringList l;
            for (const auto& [kod, adet] : g.hesaplar) l << QStringLiteral("%1 (%2×)").arg(kod, QString::number(adet));
            atla(QStringLiteral("çelişkili"),
                 QStringLiteral("%1 → %2 — aynı açıklama defterde birden çok hesaba yazılmış, karar verilmedi")
                     .arg(pi, l.join(QStringLiteral(" · "))));
            continue;
        }
        const QString kod = g.hesaplar.begin()->first;
        const int adet = g.hesaplar.begin()->second;
        if (_iz_ayirt_etmiyor(pi, g.aciklamalar)) {
            atla(QStringLiteral("zayıf iz"),
                 QStringLiteral("%1 → %2 — açıklamaları ayıran bilgi rakamlarda, iz ayırt etmiyor; kalıcı çözümü "
                                "hafıza değil KURALDIR (örn: %3)")
                     .arg(pi, kod, g.ornek.left(60)));
            continue;
        }
        // Legs on 102 codes were left out while grouping, so this catches registered bank accounts
        // kept under another prefix.
        if (C.banka_kodlar.contains(kod)) {
            atla(QStringLiteral("banka hesabı"),
                 QStringLiteral("%1 → %2 — kayıtlı banka hesabı: virmanın kararı IBAN kimliğinin işidir, hafızaya "
                                "yazılmaz")
                     .arg(pi, kod));
            continue;
        }
        if (C.vars_kodlar.contains(kod)) {
            atla(QStringLiteral("bekleyen hesap"),
                 QStringLiteral("%1 → %2 — bekleyen/geçici hesaba öğrenme yapılmaz").arg(pi, kod));
            continue;
        }
        // Runs before the memory lookup, so a pair the engine refuses is reported as such even
        // when the fingerprint is already recorded.
        const ba::ogren::Dogrulama d = ba::ogren::ogrenme_dogrula(pi, kod, C);
        if (!d.gecerli) {
            atla(QStringLiteral("doğrulama"), QStringLiteral("%1 → %2 | %3").arg(pi, kod, d.sebep));
            continue;
        }
        const std::string anahtar = altyapi::ss(pi);
        if (C.ogrenilen.kayitlar.contains(anahtar)) {
            QString kayitli = fis_ortak::json_metin(fis_ortak::json_al(C.ogrenilen.kayitlar.at(anahtar), "hesap")).trimmed();
            // Agreement with the memory is just counted, while a different account is listed so
            // the user can see it. In both cases the recorded decision stands and no candidate is
            // made.
            if (kayitli == kod) {
                ++S.zaten_bilinen;
            } else {
                if (kayitli.isEmpty()) kayitli = QStringLiteral("?");
                atla(QStringLiteral("hafızada farklı karar"),
                     QStringLiteral("%1 — hafızada %2 kayıtlı, defter %3 diyor; uygulamadaki karar EZİLMEDİ "
                                    "(değiştirmek için: Hafıza… penceresi)")
                         .arg(pi, kayitli, kod));
            }
            continue;
        }
        YevmiyeAday a;
        a.pi = pi;
        a.hesap = kod;
        // The chart's name is preferred because it is the current one; the workbook's name helps
        // when the chart has none. _kesinlik compares words of this name, so it must be settled
        // before that call.
        a.hesap_adi = C.plan.ad(kod);
        if (a.hesap_adi.isEmpty()) a.hesap_adi = g.adlar.value(kod);
        a.adet = adet;
        a.ornek = g.ornek;
        a.son = g.tarih ? g.tarih->startOfDay() : simdi;
        std::tie(a.kesin, a.sebep) = _kesinlik(pi, kod, adet, C, a.hesap_adi);
        S.adaylar.append(std::move(a));
    }
    // Certain candidates first, then the more frequent, then by fingerprint: a certain one with 2
    // legs precedes an uncertain one with 1, and 5 legs precede 2 among the certain.
    std::stable_sort(S.adaylar.begin(), S.adaylar.end(), [](const YevmiyeAday& x, const YevmiyeAday& y) {
        if (x.kesin != y.kesin) return x.kesin;
        if (x.adet != y.adet) return x.adet > y.adet;
        return x.pi < y.pi;
    });

    banka_akis::_bildir(ilerleme, 88, QStringLiteral("Fatura, Z ve POS fişleri inceleniyor…"));
    // Runs even when no bank voucher was found, because invoice or Z proposals do not depend on
    // one. The learnings see the filtered vouchers and the bank candidates already sorted.
    for (const EkAnaliz& ek : ek_analizler()) ek(fisler, C, S);

    if (S.kesik > 0)
        S.uyarilar << QStringLiteral("%1 açıklama Velon'un yevmiye raporunda ~100 karakterde kesilmiş görünüyor — bu "
                                     "kayıtlarda gelecekte tam eşleşme gelmeyebilir (benzer eşleşme yine çalışır).")
                          .arg(S.kesik);
    // Set when the vouchers were not on the sheet read by default, so the user can notice that
    // another sheet was used.
    if (!kunye.sayfa_bilgisi.isEmpty()) S.uyarilar << QStringLiteral("Yevmiye defteri: ") + kunye.sayfa_bilgisi;
    banka_akis::_bildir(ilerleme, 100, QStringLiteral("Analiz tamam."));
    return S;
}

} // namespace cekirdek::yevmiye
