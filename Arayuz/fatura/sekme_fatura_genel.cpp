// The general definitions table of the rules sub-tab: per VAT class and rate the VAT, base and
// total accounts, then the other-tax accounts, each row with its invoice count; one core gate
// per kind of cell, followed by the full refresh.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTableWidget>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;

namespace {

// The account picker's answer as the code to write: empty when the user removed the account,
// nothing when the picker was cancelled or closed without a choice.
std::optional<QString> secilen_kod(const std::optional<diyalog_fatura_kural::HesapSecCevabi>& c) {
    if (!c) return std::nullopt;
    // Tested before the code itself: a removal that carries no code would otherwise fall to the
    // next test and read as a cancel.
    if (c->kaldir) return QString();
    if (c->secim.first.isEmpty()) return std::nullopt;
    return c->secim.first;
}

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
double oran_al(const Json& j) { return fa::_merkez_sayi(fis_ortak::json_al(j, "oran")); }
// Rates are doubles that come from JSON and from map keys, so they are matched within half a
// hundredth: 20 and 20.004 are one rate, 20 and 20.01 are two.
bool ayni_oran(double a, double b) { return std::abs(a - b) < 0.005; }

const QString YON_ADI_ALIS = QStringLiteral("Alış");
const QString YON_ADI_SATIS = QStringLiteral("Satış");
// Only "satis" gives the sales name; an empty or unknown direction reads as purchase.
QString yon_adi(const QString& yon) { return yon == QLatin1String("satis") ? YON_ADI_SATIS : YON_ADI_ALIS; }

// One write of a general cell: the core's refusal goes to the status line, the note line and
// the notice; a success runs the full refresh, `degisti`, then the note.
bool genel_kapisi(SekmeFatura& s, const QString& yon, const std::function<void()>& yaz, const QString& basari) {
    // Refusal is signalled by an exception from `yaz`, whatever kind of cell it writes. The catch
    // returns before the refresh, so the table and the ledgers keep what they showed. `basari` is
    // already built when this runs, because the callers pass it as an argument; it is simply
    // dropped on a refusal.
    try {
        yaz();
    } catch (const std::exception& e) {
        const QString m = QStringLiteral("Genel tanım kaydedilemedi: ") + cekirdek::hata_metni::kullanici_cumlesi(e);
        KuralSayfasi& p = s._merkez_kural_paket[yon];
        p.genel_durum->setText(m);
        p.genel_durum->show();
        s._not_yaz(m);
        Q_EMIT s.bilgi(m);
        return false;
    }
    // Both ledgers are refreshed whichever direction was written. The success note comes after the
    // refresh and after `degisti`, so that a note written during those steps does not replace it.
    s._baglami_tazele();
    s._merkez_kurallari_tazele();
    s._merkez_defter_tazele(QStringLiteral("alis"));
    s._merkez_defter_tazele(QStringLiteral("satis"));
    Q_EMIT s.degisti();
    s._not_yaz(basari);
    Q_EMIT s.bilgi(basari);
    return true;
}

} // namespace

// Invoice counts per class and rate, kept in a cache keyed by firm and direction, for example
// "genel|firm|alis". Without a firm the answer is empty and nothing is cached.
QMap<QPair<QString, double>, int> SekmeFatura::_merkez_genel_sayim(const QString& yon) {
    if (!firma) return {};
    const QString k = QStringLiteral("genel|%1|%2").arg(firma->ad, yon);
    if (auto it = _genel_sayim_onb.constFind(k); it != _genel_sayim_onb.cend()) return *it;
    QMap<QPair<QString, double>, int> m;
    try {
        m = fa::genel_kullanim(_merkez_satirlari(yon));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Genel tanım sayımı yapılamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // A failed count is stored too, as an empty map: later calls with the same key then return
    // zero counts without trying or logging again, for as long as the entry stays in the cache.
    _genel_sayim_onb.insert(k, m);
    return m;
}

// Same caching pattern as the class and rate counts, with its own cache and the prefix "diger".
// The count also depends on `_baglam`, which is not part of the key, so an entry reflects the
// context that was current when it was made.
QMap<QString, int> SekmeFatura::_merkez_genel_diger_sayim(const QString& yon) {
    if (!firma) return {};
    const QString k = QStringLiteral("diger|%1|%2").arg(firma->ad, yon);
    if (auto it = _diger_sayim_onb.constFind(k); it != _diger_sayim_onb.cend()) return *it;
    QMap<QString, int> m;
    try {
        m = fa::genel_diger_kullanim(firma->ad, _merkez_satirlari(yon), _baglam);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Diğer vergi sayımı yapılamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    _diger_sayim_onb.insert(k, m);
    return m;
}

// Rebuilds the whole table for one direction. Table row r and `genel_satirlar[r]` must describe
// the same thing, because the click and menu handlers find the meaning of a row only through that
// list. Both are emptied first, so the return without a firm leaves them in step as well.
void SekmeFatura::_genel_tazele(const QString& yon) {
    KuralSayfasi& p = _merkez_kural_paket[yon];
    p.genel->setRowCount(0);
    p.genel_satirlar.clear();
    if (!firma) {
        p.genel_durum->clear();
        p.genel_durum->hide();
        return;
    }
    const auto sayim = _merkez_genel_sayim(yon);
    // Collects the rates that the invoices use, grouped by class, and hands them to
    // `genel_satirlari` beside the firm and direction. Counts under (A, 10) and (A, 20) become A
    // with the list 10, 20.
    QHash<QString, QList<double>> ek;
    for (auto it = sayim.cbegin(); it != sayim.cend(); ++it) ek[it.key().first] << it.key().second;
    QList<Json> satirlar;
    // A failed read is logged and leaves the list empty. The table is still built, then with class
    // headings that total 0 and with the other-tax rows below them.
    try {
        satirlar = fa::genel_satirlari(firma->ad, yon, ek);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Genel tanımlar okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    fa::GenelDigerTanimlar diger;
    try {
        diger = fa::genel_diger_tanimlari(firma->ad);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Diğer vergi tanımları okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    const auto diger_sayim = _merkez_genel_diger_sayim(yon);
    // Adds up all the keys that fall within the tolerance of `ayni_oran`, since a plain lookup by
    // a double key could miss. With 3 invoices under 20 and 2 under 20.001, the row for 20 shows
    // 5.
    const auto say = [&](const QString& sinif, double oran) {
        int n = 0;
        for (auto it = sayim.cbegin(); it != sayim.cend(); ++it)
            if (it.key().first == sinif && ayni_oran(it.key().second, oran)) n += it.value();
        return n;
    };
    // The row plan is made before any cell: each class heading followed by its rate rows, then the
    // other-tax heading and its fixed kinds. A class without rate rows still gets its heading, and
    // `tur` tells the fill loop and the handlers which kind of row they have.
    QList<Json> liste;
    for (const QString& sinif : fa::SINIFLAR()) {
        liste << Json{{"tur", "baslik"}, {"sinif", sinif.toStdString()}};
        for (const Json& r : satirlar)
            if (metin(r, "sinif") == sinif) liste << Json{{"tur", "satir"}, {"satir", r}};
    }
    liste << Json{{"tur", "diger_baslik"}};
    for (const QString& t : fa::GENEL_DIGER_TURLERI()) liste << Json{{"tur", "diger"}, {"diger", t.toStdString()}};

    // Heading rows can change place when the number of rate rows changes, so spans of an earlier
    // fill are dropped before new ones are set; one left behind would hide the account cells of a
    // rate row.
    p.genel->clearSpans();
    p.genel->setRowCount(int(liste.size()));
    // Counts flagged cells, not rows: a row with two flagged cells adds 2. Heading rows leave the
    // loop early and add nothing.
    int uyari = 0;
    for (int r = 0; r < int(liste.size()); ++r) {
        const Json& e = liste[r];
        const QString tur = metin(e, "tur");
        QList<KuralHucresi> l;
        if (tur == QLatin1String("baslik")) {
            const QString sinif = metin(e, "sinif");
            // The heading's total is the sum of what its own rate rows show: rows with 5 and 3
            // invoices give 8.
            int toplam = 0;
            for (const Json& s : satirlar)
                if (metin(s, "sinif") == sinif) toplam += say(sinif, oran_al(s));
            _hucreleri_yaz(p.genel, r, genel_baslik_satiri(sinif, toplam, yon), true, {4}, true);
            p.genel->setSpan(r, 0, 1, 4);  // the header's caption runs over the account columns
            continue;
        }
        if (tur == QLatin1String("diger_baslik")) {
            // Invoices counted under `KALAN_MATRAH` stay out of the heading's total, although a
            // row of that kind, if the list holds one, still gets its own count from the same map.
            int toplam = 0;
            for (auto it = diger_sayim.cbegin(); it != diger_sayim.cend(); ++it)
                if (it.key() != fa::KALAN_MATRAH) toplam += it.value();
            _hucreleri_yaz(p.genel, r, genel_diger_baslik_satiri(toplam), true, {4}, true);
            p.genel->setSpan(r, 0, 1, 4);
            continue;
        }
        if (tur == QLatin1String("satir")) {
            const Json& s = e["satir"];
            const double oran = oran_al(s);
            // Looks up the row of the normal class at the same rate and passes it beside the row
            // itself. It stays an empty object when the normal class has no such rate; a row of
            // the normal class finds itself.
            Json normal = Json::object();
            for (const Json& x : satirlar)
                if (metin(x, "sinif") == fa::SINIF_NORMAL && ayni_oran(oran_al(x), oran)) normal = x;
            l = genel_oran_satiri(s, normal, say(metin(s, "sinif"), oran), yon);
        } else {
            // Only the "diger" kind reaches this branch, as both headings have already continued.
            // A kind that has no definition or no count falls back to an empty object and to 0.
            const QString t = metin(e, "diger");
            l = genel_diger_satiri(t, diger.value({yon, t}, Json::object()), diger_sayim.value(t));
        }
        for (const KuralHucresi& h : l) uyari += h.uyari ? 1 : 0;
        // The cells have to be written before the flags below are changed, because `item(r, c)`
        // returns null for a cell that has no item yet.
        _hucreleri_yaz(p.genel, r, l, false, {4});
        // The account name and the invoice count cells hold nothing to choose.
        for (const int c : {0, 4}) p.genel->item(r, c)->setFlags(Qt::ItemIsEnabled);
    }
    // Stored only once the table is filled. Until then the list is empty, and the range checks in
    // the click and menu handlers turn every row away.
    p.genel_satirlar = liste;
    // The captions ("ÖİV (özel iletişim vergisi)") whole in the display's font, whatever its
    // dots per inch; the base account column takes what is left.
    diyalog_ortak::icerige_gore(p.genel, {0}, _GENEL_SUTUNLAR()[0].second);
    // An empty status text hides the label, and its height then does not enter the sum below.
    const QString durum = genel_durum_metni(_plan_var(), uyari);
    p.genel_durum->setText(durum);
    p.genel_durum->setVisible(!durum.isEmpty());
    // The ideal height is the header, 26 for each row, the frame on both sides and the fixed
    // allowances. Twenty rows give 520 + 2 + 32 = 554 plus header and frame; a visible status line
    // adds its own height and 4.
    int yukseklik = p.genel->horizontalHeader()->sizeHint().height() + int(liste.size()) * 26 + 2 * p.genel->frameWidth() + 2 + 32;
    if (!durum.isEmpty()) yukseklik += p.genel_durum->sizeHint().height() + 4;
    p.bolucu->ideal_ayarla(yukseklik);
}

// On an other-tax row every column opens the picker. On a rate row only the columns listed in
// `_GENEL_SUTUN_ALANI` do, and a click on a heading does nothing.
void SekmeFatura::_genel_hucre_tiklandi(const QString& yon, int satir, int sutun) {
    const KuralSayfasi& p = _merkez_kural_paket[yon];
    if (satir < 0 || satir >= p.genel_satirlar.size()) return;
    // `e` refers into the list that a successful choice rebuilds. The arguments are taken out of
    // it before the call, and it must not be read after the call.
    const Json& e = p.genel_satirlar[satir];
    const QString tur = metin(e, "tur");
    if (tur == QLatin1String("diger")) {
        genel_diger_sec(yon, metin(e, "diger"));
        return;
    }
    if (tur != QLatin1String("satir") || !_GENEL_SUTUN_ALANI().contains(sutun)) return;
    genel_hucre_sec(yon, metin(e["satir"], "sinif"), oran_al(e["satir"]), _GENEL_SUTUN_ALANI().value(sutun));
}

void SekmeFatura::_genel_menu(const QString& yon, const QPoint& nokta) {
    const KuralSayfasi& p = _merkez_kural_paket[yon];
    const QTableWidgetItem* o = p.genel->itemAt(nokta);
    if (!o || o->row() >= p.genel_satirlar.size()) return;
    // Copied rather than referenced, and the lambdas capture by value, because an action chosen
    // while the menu is open can rebuild the list behind it.
    const Json e = p.genel_satirlar[o->row()];
    const QString tur = metin(e, "tur");
    QMenu m(this);
    if (tur == QLatin1String("diger")) {
        const QString t = metin(e, "diger");
        m.addAction(QStringLiteral("Hesap Seç…"), this, [this, yon, t] { genel_diger_sec(yon, t); });
        // An empty QString is a given code, not a missing one: it skips the picker and clears the
        // account. The action above leaves the argument out, which opens the picker.
        QAction* a = m.addAction(QStringLiteral("Temizle"), this, [this, yon, t] { genel_diger_sec(yon, t, QString()); });
        // Other-tax rows carry only their kind, so the stored code is read from the core here.
        // Rate rows hold their accounts and are asked directly further down.
        a->setEnabled(!metin(fa::genel_diger_tanimlari(firma ? firma->ad : QString()).value({yon, t}), "kod").isEmpty());
    } else if (tur == QLatin1String("satir") && _GENEL_SUTUN_ALANI().contains(o->column())) {
        const QString alan = _GENEL_SUTUN_ALANI().value(o->column());
        const Json s = e["satir"];
        const QString sinif = metin(s, "sinif");
        const double oran = oran_al(s);
        // A VAT account cannot be chosen at rate zero, which `genel_hucre_sec` refuses as well, so
        // the action is left out there.
        if (!(alan == QLatin1String("kdv") && oran <= 0))
            m.addAction(QStringLiteral("Hesap Seç…"), this, [=, this] { genel_hucre_sec(yon, sinif, oran, alan); });
        // The total column words its action differently, but it does the same as the others: it
        // writes an empty code.
        QAction* a = m.addAction(alan == QLatin1String("toplam") ? QStringLiteral("Cariden Bul'a Dön") : QStringLiteral("Temizle"), this,
                                 [=, this] { genel_hucre_sec(yon, sinif, oran, alan, QString()); });
        a->setEnabled(!metin(fis_ortak::json_al(s, alan.toUtf8().constData()), "kod").isEmpty());
    } else {
        return;
    }
    m.exec(p.genel->viewport()->mapToGlobal(nokta));
}

// Gathers what the picker offers: the plan's accounts ordered by role, the frequent ones, the
// suggestions and the caption over them. A failed read only empties its own part, so the picker
// can still open with the ordered plan.
std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri, QString> SekmeFatura::_genel_hesap_kaynagi(const QString& yon,
                                                                                                  const QString& alan, double oran) {
    const HesapCiftleri yapraklar = _plan_secenekleri();
    const HesapCiftleri sirali = fa::plan_rol_sirasi(yapraklar, alan, yon);
    HesapCiftleri oneriler, sik;
    QString baslik;
    QSet<QString> gorulen;
    // Keeps the first 12 different codes in the order they arrive, so the order of the calls below
    // is the order of preference.
    const auto ekle = [&](const HesapCiftleri& l) {
        for (const auto& h : l)
            if (oneriler.size() < 12 && !gorulen.contains(h.first)) {
                gorulen.insert(h.first);
                oneriler << h;
            }
    };
    // For VAT, accounts drawn from the existing definitions go first and plan accounts under the
    // prefix only fill the places left. The frequent list stays empty for this column.
    if (alan == QLatin1String("kdv")) {
        QList<Json> hucreler;
        try {
            hucreler = fa::kdv_tanimlari(firma ? firma->ad : QString());
        } catch (const std::exception&) {
        }
        ekle(fa::kdv_oneri_hesaplari(hucreler, Json(oran), yon));
        ekle(fa::oran_adaylari(yapraklar, yon == QLatin1String("satis") ? QStringLiteral("391") : QStringLiteral("191"), oran));
        baslik = QStringLiteral("— %") + oran_metni(oran) + QStringLiteral(" İÇİN KDV HESAPLARI —");
    } else {
        try {
            sik = fa::sik_hesaplar(firma ? firma->ad : QString(), alan, yapraklar);
        } catch (const std::exception&) {
        }
        // Only a base account at a rate above zero gets suggestions by name. The prefixes are
        // tried in the order written: if "15" alone yields 12 accounts, none of the later prefixes
        // adds any.
        if (alan == QLatin1String("matrah") && oran > 0) {
            const QStringList onekler = yon == QLatin1String("satis")
                                            ? QStringList{"60", "61", "64", "67"}
                                            : QStringList{"15", "74", "76", "77", "73", "71", "72", "25", "26", "78", "68", "18"};
            for (const QString& o : onekler) ekle(fa::oran_adaylari(yapraklar, o, oran));
            baslik = QStringLiteral("— ADINDA %") + oran_metni(oran) + QStringLiteral(" GEÇEN HESAPLAR —");
        }
    }
    return {sirali, sik, oneriler, baslik};
}

// Returns true only when a code was actually written; a missing firm or plan, the zero-rate
// refusal, a cancelled picker and a refusal by the core all give false.
bool SekmeFatura::genel_hucre_sec(const QString& yon, const QString& sinif, double oran, const QString& alan,
                                  const std::optional<QString>& kod_) {
    if (!firma || _merkez_plan_engeli()) return false;
    KuralSayfasi& p = _merkez_kural_paket[yon];
    if (alan == QLatin1String("kdv") && oran <= 0) {
        p.genel_durum->setText(GENEL_SIFIR_KDV);
        p.genel_durum->show();
        return false;
    }
    QString kod;
    if (kod_) {
        kod = *kod_;
    } else {
        // The code the cell holds now, taken from the rows on display. It only decides whether the
        // request marks the cell as already having an account.
        QString simdiki;
        for (const Json& e : p.genel_satirlar)
            if (metin(e, "tur") == QLatin1String("satir") && metin(e["satir"], "sinif") == sinif && ayni_oran(oran_al(e["satir"]), oran))
                simdiki = metin(fis_ortak::json_al(e["satir"], alan.toUtf8().constData()), "kod");
        const auto [secenekler, sik, oneriler, baslik] = _genel_hesap_kaynagi(yon, alan, oran);
        const QString alan_adi = alan == QLatin1String("kdv")      ? QStringLiteral("KDV hesabı")
                                 : alan == QLatin1String("matrah") ? QStringLiteral("matrah hesabı")
                                                                   : QStringLiteral("toplam (cari) hesabı");
        diyalog_fatura_kural::HesapSecIstegi istek{
            secenekler, sik, oneriler,
            QStringLiteral("%1 faturası · %2 · %").arg(yon_adi(yon), fa::SINIF_ADLARI().value(sinif, sinif)) + oran_metni(oran) +
                QStringLiteral(" — ") + alan_adi,
            !simdiki.isEmpty(), baslik};
        const std::optional<QString> secilen = secilen_kod(diyalog_fatura_kural::hesap_secici()(istek, this));
        // No value means the user backed out and the cell stays as it is; an empty string goes on
        // to the write and clears the account.
        if (!secilen) return false;
        kod = *secilen;
    }
    return _genel_yaz(yon, sinif, oran, alan, kod);
}

// Checks the firm and the plan again, because the lambda dereferences `firma`. Capturing by
// reference is fine here: `genel_kapisi` runs the lambda before it returns.
bool SekmeFatura::_genel_yaz(const QString& yon, const QString& sinif, double oran, const QString& alan, const QString& kod) {
    if (!firma || _merkez_plan_engeli()) return false;
    return genel_kapisi(
        *this, yon, [&] { fa::genel_hucre_yaz(firma->ad, yon, Json(sinif.toStdString()), Json(oran), alan, kod); },
        genel_yazildi_notu(yon, sinif, oran, alan, kod));
}

// Counterpart of `genel_hucre_sec` for an other-tax kind, which has no class or rate. Its
// suggestions are therefore found by keywords in the account names instead of by rate.
bool SekmeFatura::genel_diger_sec(const QString& yon, const QString& tur, const std::optional<QString>& kod_) {
    if (!firma || _merkez_plan_engeli()) return false;
    QString kod;
    if (kod_) {
        kod = *kod_;
    } else {
        const HesapCiftleri yapraklar = _plan_secenekleri();
        HesapCiftleri oneriler, sik;
        const QStringList anahtarlar = _DIGER_ANAHTAR().value(tur);
        for (const auto& h : yapraklar) {
            if (oneriler.size() >= 12) break;
            // Only the account name goes through `katla`; the keywords are compared as they stand
            // and so have to be written in the form that it yields.
            const QString ad = cekirdek::kosul::katla(h.second);
            for (const QString& a : anahtarlar)
                if (ad.contains(a)) {
                    oneriler << h;
                    // Ends the keyword loop at the first match, so an account whose name holds two
                    // keywords is suggested once.
                    break;
                }
        }
        try {
            sik = fa::sik_hesaplar(firma->ad, QStringLiteral("diger"), yapraklar);
        } catch (const std::exception&) {
        }
        const QString simdiki = metin(fa::genel_diger_tanimlari(firma->ad).value({yon, tur}), "kod");
        diyalog_fatura_kural::HesapSecIstegi istek{fa::plan_rol_sirasi(yapraklar, QStringLiteral("diger"), yon), sik, oneriler,
                                                   QStringLiteral("%1 faturası · %2 hesabı").arg(yon_adi(yon), kalan_tur_adi(tur)),
                                                   !simdiki.isEmpty(),
                                                   QStringLiteral("— ADINDA %1 GEÇEN HESAPLAR —").arg(kalan_tur_adi(tur).toUpper())};
        const std::optional<QString> secilen = secilen_kod(diyalog_fatura_kural::hesap_secici()(istek, this));
        if (!secilen) return false;
        kod = *secilen;
    }
    return genel_kapisi(*this, yon, [&] { fa::genel_diger_yaz(firma->ad, yon, tur, kod); }, genel_diger_notu(yon, tur, kod));
}

} // namespace arayuz::sekme_fatura
