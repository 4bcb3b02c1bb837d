/*
 * Plays the voucher lists, the voucher detail page and the quick-voucher screen of the fake site
 * from one shared state. The constructor registers handlers that hold this state together with the
 * object, and handlers and methods alike take its mutex for their whole run. On the quick-voucher
 * screen an upload adds rows, a save replaces them with the posted form, and a cut turns the
 * posted rows into vouchers that the lists and the detail page then serve. The script set through
 * `betik_koy` decides where these steps misbehave, and the getters let a test see what was cut,
 * opened or left on the screen.
 */
#include "sahte_velon_isletme.h"

#include "Altyapi/cp1254.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <mutex>

namespace destek {

// `kilit` guards all the other members. The functions that take a `Durum` do not lock it
// themselves, since the mutex is not recursive and their callers already hold it.
struct SahteIsletme::Durum {
    mutable std::mutex kilit;
    QList<IsletmeFisi> fisler;
    QString faaliyet;
    HizliFisBetigi betik;
    QList<HizliFisEkranSatiri> ekran;
    QList<HizliFisKesimi> kesimler;
    QStringList ekranda;
    QMap<QString, int> denenen;  // background fetches per voucher id
    // Id of the next voucher made by a cut. The first is 90001, and the count starts over after a
    // reset.
    int sonraki_fid = 90001;
    // The note shown on the quick-voucher screen. The underscore is needed because `not` is a
    // reserved word in C++.
    QString not_;

    // Call with `kilit` held. The members are cleared one by one because a mutex cannot be
    // assigned, so a new member must be added here too or it will carry over from one test to the
    // next.
    void sifirla() {
        fisler.clear();
        faaliyet.clear();
        betik = HizliFisBetigi();
        ekran.clear();
        kesimler.clear();
        ekranda.clear();
        denenen.clear();
        sonraki_fid = 90001;
        not_.clear();
    }
};

namespace {

using H = SahteVelon;

QString js_metin(const QString& s) {
    // The text is put in an array so that the JSON writer quotes and escapes it, then the brackets
    // at both ends are cut off: ["0"] gives "0" with its quotes.
    const QByteArray b = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(b.mid(1, b.size() - 2));
}

// The id falls back to the name when the script gives none, and `data-value` is written just when
// it is set, so a page can tell a missing attribute from an empty one.
QString secim_html(const IsletmeSecimi& s, const QString& ek = {}) {
    QString h = QStringLiteral("<select name=\"%1\" id=\"%2\"%3%4>")
                    .arg(H::h(s.ad), H::h(s.kimlik.isEmpty() ? s.ad : s.kimlik),
                         s.data_value.isEmpty() ? QString() : QStringLiteral(" data-value=\"%1\"").arg(H::h(s.data_value)), ek);
    // An empty `secili` marks no option, even when one of the options has an empty value.
    for (const auto& [deger, metin] : s.secenekler)
        h += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                 .arg(H::h(deger), deger == s.secili && !s.secili.isEmpty() ? QStringLiteral(" selected") : QString(), H::h(metin));
    return h + QStringLiteral("</select>");
}

QString girdi(const QString& ad, const QString& deger) {
    return QStringLiteral("<input type=\"text\" name=\"%1\" id=\"%1\" value=\"%2\">").arg(H::h(ad), H::h(deger));
}

// Takes "01.09.2026" and "01/09/2026" alike, so vouchers and filter fields may use either form.
// Text that does not fit gives an invalid date, which callers must test for.
QDate gun(const QString& t) {
    QString x = t.trimmed();
    x.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QDate::fromString(x, QStringLiteral("dd/MM/yyyy"));
}

// The rows of an uploaded quick-voucher CSV (code page 1254, ";"), by the header texts.
QList<HizliFisEkranSatiri> csv_satirlari(const QByteArray& bayt) {
    // All three line endings are accepted and empty lines drop out, so a file without content ends
    // at the next check.
    const QStringList satirlar = altyapi::cp1254::coz(bayt).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    if (satirlar.isEmpty()) return {};
    const QStringList b = satirlar.first().split(QLatin1Char(';'));
    const auto sutun = [&](const QString& ad) { return b.indexOf(ad); };
    // Columns are found by the exact heading text, so their order is free; a heading that is
    // missing or spelt differently gives -1. Cells are split at each ";" with no regard for
    // quotes.
    const qsizetype t = sutun(QStringLiteral("EVRAK TARİHİ")), n = sutun(QStringLiteral("EVRAK NO")),
                    tu = sutun(QStringLiteral("TOPLAM TUTAR")), i = sutun(QStringLiteral("İŞLEM"));
    QList<HizliFisEkranSatiri> l;
    // Starts at 1 to pass over the headings.
    for (qsizetype k = 1; k < satirlar.size(); ++k) {
        if (satirlar.at(k).trimmed().isEmpty()) continue;
        const QStringList p = satirlar.at(k).split(QLatin1Char(';'));
        HizliFisEkranSatiri r;
        r.tarih = t >= 0 ? p.value(t).trimmed() : QString();
        r.no = n >= 0 ? p.value(n).trimmed() : QString();
        r.toplam = tu >= 0 ? p.value(tu).trimmed() : QString();
        // Without an "İŞLEM" column the row counts as an expense, but an empty cell in an existing
        // column stays empty. A line that is too short gives empty texts for its missing cells.
        r.islem = i >= 0 ? p.value(i).trimmed() : QStringLiteral("Gider");
        l << r;
    }
    return l;
}

// The rows a posted screen form holds (filled ones).
QList<HizliFisEkranSatiri> gonderilen_satirlar(const VelonIstek& istek) {
    QList<HizliFisEkranSatiri> l;
    // Looks at indexes 0 to 399, so rows beyond that are not read. A gap does not end the search:
    // the blank rows the page adds are skipped, and a filled row after one is still found.
    for (int i = 0; i < 400; ++i) {
        const QString t = istek.alan(QStringLiteral("evrakTarih%1").arg(i));
        const QString n = istek.alan(QStringLiteral("evrakNo%1").arg(i));
        if (t.isEmpty() && n.isEmpty()) continue;
        HizliFisEkranSatiri r;
        r.tarih = t;
        r.no = n;
        r.toplam = istek.alan(QStringLiteral("topNotBura%1").arg(i));
        r.islem = istek.alan(QStringLiteral("islemTuru%1").arg(i));
        r.kat = istek.alan(QStringLiteral("kayitAltTuru%1").arg(i));
        l << r;
    }
    return l;
}

// Draws the screen as the state describes it, for the upload, the save and the page after a cut
// alike. The caller must hold the state's lock. `not_yaz` is extra markup for this one answer and
// is not kept.
QString hizli_fis_sayfasi(SahteVelon& site, const QString& sablon, const SahteIsletme::Durum& d, const QString& not_yaz = {}) {
    const HizliFisBetigi& b = d.betik;
    QString satirlar;
    // Builds one select box. An empty code gives a box without options and without `data-value`,
    // as on a blank row.
    const auto kutu = [&](const QString& alan, int i, const QString& kod, const QString& metin) {
        if (kod.isEmpty()) return QStringLiteral("<select id=\"%1%2\" name=\"%1%2\"></select>").arg(alan).arg(i);
        // The option is left out when the script wants the boxes filled late or not at all. The
        // code still stands in `data-value`, so the page knows what belongs there; boxes that are
        // never filled are also disabled.
        const QString bos = b.alanlar_gec_dolar || b.alanlar_dolmaz
                                ? QString()
                                : QStringLiteral("<option value=\"%1\" selected>%2</option>").arg(H::h(kod), H::h(metin));
        return QStringLiteral("<select id=\"%1%2\" name=\"%1%2\" data-value=\"%3\"%4>%5</select>")
            .arg(alan)
            .arg(i)
            .arg(H::h(kod), b.alanlar_dolmaz ? QStringLiteral(" disabled") : QString(), bos);
    };
    const int n = int(d.ekran.size());
    // Two blank rows follow the filled ones: with 3 rows on the screen the indexes run to 4, and 3
    // and 4 are blank. `gonderilen_satirlar` drops them again when the form comes back.
    for (int i = 0; i < n + 2; ++i) {
        const HizliFisEkranSatiri r = i < n ? d.ekran.at(i) : HizliFisEkranSatiri{{}, {}, {}, {}, {}};
        const bool dolu = i < n;
        satirlar += QStringLiteral("<tr><td><input type=\"text\" id=\"evrakTarih%1\" name=\"evrakTarih%1\" value=\"%2\"></td>"
                                   "<td><input type=\"text\" id=\"evrakNo%1\" name=\"evrakNo%1\" value=\"%3\"></td>"
                                   "<td><input type=\"text\" id=\"topNotBura%1\" name=\"topNotBura%1\" value=\"%4\">"
                                   "<input type=\"hidden\" name=\"islemTuru%1\" value=\"%5\"></td>")
                        .arg(QString::number(i), H::h(r.tarih), H::h(r.no), H::h(r.toplam), H::h(r.islem));
        // Filled rows get the same document type and purchase type throughout; only the category
        // follows the row. It stays an empty box when the row has none or when the script says the
        // category was not recognised.
        satirlar += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td></tr>")
                        .arg(kutu(QStringLiteral("beyanBelgeTuru"), i, dolu ? QStringLiteral("1") : QString(), QStringLiteral("Fatura")),
                             kutu(QStringLiteral("alisSatisTuru"), i, dolu ? QStringLiteral("2") : QString(), QStringLiteral("Mal Alışı")),
                             kutu(QStringLiteral("kayitAltTuru"), i, dolu && !b.kat_taninmaz ? r.kat : QString(), QStringLiteral("Gider")));
    }
    QString aylar;
    for (int a = 1; a <= 12; ++a) aylar += QStringLiteral("<option value=\"%1\">%1</option>").arg(a, 2, 10, QLatin1Char('0'));
    return site.sayfa(sablon, {{QStringLiteral("NOT"), H::h(d.not_)},
                               {QStringLiteral("AYLAR"), aylar},
                               {QStringLiteral("SATIRLAR"), satirlar},
                               {QStringLiteral("FAALIYET"), d.faaliyet.isEmpty() ? QStringLiteral("''") : js_metin(d.faaliyet)},
                               {QStringLiteral("TEMIZLE_CALISMAZ"), b.temizle_calismaz ? QStringLiteral("true") : QStringLiteral("false")},
                               {QStringLiteral("ALANLAR_DOLMAZ"), b.alanlar_dolmaz ? QStringLiteral("true") : QStringLiteral("false")},
                               {QStringLiteral("NOT_YAZ"), not_yaz}});
}

} // namespace

SahteIsletme::SahteIsletme(SahteVelon& velon) : d_(std::make_shared<Durum>()) {
    // Each handler captures this pointer by value, so the state outlives the object for as long as
    // the site can still call a handler.
    std::shared_ptr<Durum> d = d_;
    // The income and expense lists.
    const VelonEkranIsleyici liste = [d](SahteVelon& site, const VelonIstek& istek, const QString& sablon) {
        std::lock_guard<std::mutex> k(d->kilit);
        // Only the listing itself fails; the screen still opens with its filter.
        if (d->betik.liste_okunmaz && istek.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("liste"))
            return VelonCevap::html(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Velon</title></head>"
                                                   "<body>Sunucuda beklenmeyen bir hata oluştu.</body></html>"),
                                    500);
        // Anything other than "0", a missing parameter included, means the expense list.
        const QString tur = istek.sorgu_degeri(QStringLiteral("TUR")) == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
        QString satirlar;
        const QString t1 = istek.sorgu_degeri(QStringLiteral("tarih1")), t2 = istek.sorgu_degeri(QStringLiteral("tarih2"));
        // Opening the screen shows no rows; they come with the listing request.
        if (istek.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("liste")) {
            const QDate a = gun(t1), b = gun(t2);
            for (const IsletmeFisi& f : d->fisler) {
                const QDate g = gun(f.tarih);
                // Both ends of the range count, so a voucher dated on `tarih1` or `tarih2` is
                // listed. A voucher whose date cannot be read is left out.
                if (f.tur != tur || !g.isValid() || g < a || g > b) continue;
                satirlar += QStringLiteral("<tr onclick=\"sec(this, '%1')\"><td>%2</td><td>%3</td><td>%4</td></tr>")
                                .arg(H::h(f.fid), H::h(f.tarih), H::h(f.evrak_no), H::h(f.tutar));
            }
        }
        return VelonCevap::html(site.sayfa(sablon, {{QStringLiteral("LISTE_ADI"), tur == QLatin1String("0") ? QStringLiteral("Gelir Fişleri Listesi")
                                                                                                         : QStringLiteral("Gider Fişleri Listesi")},
                                                    {QStringLiteral("TUR"), js_metin(tur)},
                                                    {QStringLiteral("TARIH1"), H::h(t1)},
                                                    {QStringLiteral("TARIH2"), H::h(t2)},
                                                    {QStringLiteral("SATIRLAR"), satirlar}}));
    };
    const QString liste_sablonu = SahteVelon::kaynak_sablon(QStringLiteral("isletme_liste.html"));
    // Both menu records lead to the same path and handler; `TUR` in the address tells income from
    // expense.
    velon.ekran_ekle(QStringLiteral("getIsletmeFisFilitreAction.do"), liste_sablonu, liste,
                     {QStringLiteral("||Gelir Listesi"), QStringLiteral("getIsletmeFisFilitreAction.do?TUR=0")});
    velon.ekran_ekle(QStringLiteral("getIsletmeFisFilitreAction.do"), liste_sablonu, liste,
                     {QStringLiteral("||Gider Listesi"), QStringLiteral("getIsletmeFisFilitreAction.do?TUR=1")});

    // The detail page of one voucher.
    velon.ekran_ekle(QStringLiteral("detayIsletmeFisGirisAction.do"), SahteVelon::kaynak_sablon(QStringLiteral("isletme_detay.html")),
                     [d](SahteVelon& site, const VelonIstek& istek, const QString& sablon) {
                         std::lock_guard<std::mutex> k(d->kilit);
                         const QString fid = istek.sorgu_degeri(QStringLiteral("fid"));
                         // A request with a non-empty `r` is a background fetch; one without it is
                         // a page opened on the screen. The two are counted separately below.
                         const bool arka = !istek.sorgu_degeri(QStringLiteral("r")).isEmpty();
                         const IsletmeFisi* f = nullptr;
                         // Points into the state's own list, which holds because the lock is kept
                         // until the page is built. If several vouchers share an id, the last one
                         // wins.
                         for (const IsletmeFisi& x : d->fisler)
                             if (x.fid == fid) f = &x;
                         if (!f) return VelonCevap::html(QStringLiteral("<html><body>Fiş bulunamadı.</body></html>"), 404);
                         if (arka) {
                             // The first `hata_sayisi` background fetches fail and later ones
                             // succeed: with 2, the counter reads 0 and 1 for the failures and 2
                             // on the third fetch, which gets the page.
                             if (d->denenen[fid]++ < f->hata_sayisi)
                                 return VelonCevap::html(QStringLiteral("<html><body>Sunucu hatası</body></html>"), 500);
                         } else {
                             // Opening on the screen never fails by script; it is logged so that a
                             // test can tell it from a background fetch.
                             d->ekranda << fid;
                         }
                         QString ust;
                         // Left out on request, so that a test can see how a page without its
                         // voucher id is handled.
                         if (!f->fis_id_yok) ust += QStringLiteral("<input type=\"hidden\" name=\"FIS_ID\" value=\"%1\">").arg(H::h(f->fid));
                         for (const auto& [ad, deger] : f->alanlar) ust += girdi(ad, deger);
                         for (const IsletmeSecimi& s : f->secimler) ust += secim_html(s);
                         QString satirlar;
                         for (const IsletmeSatiri& r : f->satirlar) {
                             satirlar += QStringLiteral("<tr>");
                             for (const IsletmeSecimi& s : r.secimler) satirlar += QStringLiteral("<td>%1</td>").arg(secim_html(s));
                             for (const auto& [ad, deger] : r.alanlar) satirlar += QStringLiteral("<td>%1</td>").arg(girdi(ad, deger));
                             satirlar += QStringLiteral("</tr>");
                         }
                         return VelonCevap::html(site.sayfa(sablon, {{QStringLiteral("FIS_ADI"), H::h(f->tur == QLatin1String("0") ? QStringLiteral("Gelir Fişi")
                                                                                                                                : QStringLiteral("Gider Fişi"))},
                                                                     {QStringLiteral("BASLIK_ALANLARI"), ust},
                                                                     {QStringLiteral("SATIRLAR"), satirlar}}));
                     });

    // The quick-voucher screen: the upload, the save, the cut.
    velon.ekran_ekle(
        QStringLiteral("hizliFisPopUp.do"), SahteVelon::kaynak_sablon(QStringLiteral("hizli_fis.html")),
        [d](SahteVelon& site, const VelonIstek& istek, const QString& sablon) {
            std::lock_guard<std::mutex> k(d->kilit);
            const QString islem = istek.sorgu_degeri(QStringLiteral("islem"));
            const bool post = istek.yontem == QLatin1String("POST");
            QString not_yaz;
            if (post && islem == QLatin1String("upload")) {
                // An upload without a file adds no rows but still sets the note.
                QList<HizliFisEkranSatiri> yeni = istek.dosyalar.isEmpty() ? QList<HizliFisEkranSatiri>() : csv_satirlari(istek.dosyalar.first().icerik);
                // Keeps the first row of each pair of number and date. The totals of the dropped
                // rows are not added to it.
                if (d->betik.ayni_noyu_birlestir) {
                    QList<HizliFisEkranSatiri> b;
                    for (const HizliFisEkranSatiri& r : yeni) {
                        bool var = false;
                        for (HizliFisEkranSatiri& x : b)
                            if (x.no == r.no && x.tarih == r.tarih) var = true;
                        if (!var) b << r;
                    }
                    yeni = b;
                }
                if (!yeni.isEmpty() && d->betik.toplam_farki != 0) {
                    QString t = yeni.first().toplam;
                    t.remove(QLatin1Char('.'));
                    t.replace(QLatin1Char(','), QLatin1Char('.'));
                    yeni.first().toplam = QString::number(t.toDouble() + d->betik.toplam_farki, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
                }
                // Added to what is already there, so a second upload without a clearing save
                // leaves both sets of rows on the screen.
                d->ekran += yeni;
                d->not_ = d->betik.not_metni;
                // Shown by a script in this answer alone. It is not put in the state, so a reload
                // of the screen does not bring it back.
                if (!d->betik.red_notu.isEmpty())
                    not_yaz = QStringLiteral("<script>velonNotYaz(\"<span class='red'>%1</span>\", 5000);</script>").arg(d->betik.red_notu);
                VelonCevap c = VelonCevap::html(hizli_fis_sayfasi(site, sablon, *d, not_yaz));
                // The delay holds back just the answer; the rows are already in the state, and
                // `ekran_satirlari` shows them meanwhile.
                c.gecikme_ms = d->betik.yukleme_gecikmesi_ms;
                return c;
            } else if (post && islem == QLatin1String("kaydet")) {
                // The posted form replaces the rows, so saving a form with blank fields clears the
                // screen. The answer is the common one at the end of the handler.
                d->ekran = gonderilen_satirlar(istek);
                d->not_.clear();
            } else if (post && islem == QLatin1String("fisKes")) {
                // A cut works on what the form posts, not on the stored rows, so edits made on the
                // page count without a save before it.
                const QList<HizliFisEkranSatiri> kesilen = gonderilen_satirlar(istek);
                // `Kesmez` records nothing and gives no answer in time, `Kes` records the cut and
                // redirects, and another value records it but also leaves the client waiting. That
                // last case lets a test meet a cut that was done though no answer came.
                if (d->betik.kesim != HizliFisBetigi::Kesim::Kesmez) {
                    // Recorded before the lists are touched, so `kesimler` shows the cut even when
                    // the script keeps its vouchers out of them.
                    d->kesimler << HizliFisKesimi{kesilen, istek.alan(QStringLiteral("ay"))};
                    if (!d->betik.listeye_yazilmaz) {
                        // Rows with the same date and number make one voucher, which takes its
                        // total and kind from the first of them.
                        QList<QPair<QString, QString>> gorulen;
                        for (const HizliFisEkranSatiri& r : kesilen) {
                            if (gorulen.contains({r.tarih, r.no})) continue;
                            gorulen << qMakePair(r.tarih, r.no);
                            IsletmeFisi f;
                            // The counter moves just for vouchers really made: three rows of which
                            // two match use up 90001 and 90002.
                            f.fid = QString::number(d->sonraki_fid++);
                            f.tur = r.islem == QLatin1String("Gelir") ? QStringLiteral("0") : QStringLiteral("1");
                            f.tarih = QString(r.tarih).replace(QLatin1Char('.'), QLatin1Char('/'));
                            f.evrak_no = r.no;
                            f.tutar = r.toplam;
                            d->fisler << f;
                        }
                    }
                    // Keeps the first `kesimde_kalan` rows on the screen, so 0 leaves it empty and
                    // 1 leaves the first row there.
                    d->ekran = kesilen.mid(0, d->betik.kesimde_kalan);
                    d->not_ = QStringLiteral("Fişler kesildi.");
                }
                if (d->betik.kesim != HizliFisBetigi::Kesim::Kes) {
                    VelonCevap c = VelonCevap::html(QString());
                    // One hour in milliseconds, far longer than a test waits, so to the client the
                    // request simply hangs.
                    c.gecikme_ms = 3600 * 1000;
                    return c;
                }
                // The id is the number of cuts so far, 1 after the first; the page it leads to
                // does not read it.
                return VelonCevap::yonlendir(QStringLiteral("editHizliFis.do?id=%1").arg(d->kesimler.size()));
            }
            return VelonCevap::html(hizli_fis_sayfasi(site, sablon, *d, not_yaz));
        },
        {QStringLiteral("||Gelir Gider Girişi (Hızlı Fiş)"), QStringLiteral("hizliFisPopUp.do")});
    // Where a cut leads: the screen as it is after the cut.
    velon.ekran_ekle(QStringLiteral("editHizliFis.do"), SahteVelon::kaynak_sablon(QStringLiteral("hizli_fis.html")),
                     [d](SahteVelon& site, const VelonIstek&, const QString& sablon) {
                         std::lock_guard<std::mutex> k(d->kilit);
                         // Draws the current state, so it shows the rows and the note that the cut
                         // left behind.
                         return VelonCevap::html(hizli_fis_sayfasi(site, sablon, *d));
                     });
}

// The screens stay registered; their handlers go on with their own hold on the state.
SahteIsletme::~SahteIsletme() = default;

// Takes the lock that `Durum::sifirla` relies on. The script goes back to its defaults as well, so
// set it again after a reset.
void SahteIsletme::sifirla() {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->sifirla();
}

// Replaces the whole list, vouchers made by cuts included. The id counter and the counts of
// background fetches carry on, so keep clear of ids from 90001 up, and expect a reused id to have
// its scripted failures already spent.
void SahteIsletme::fisler_koy(const QList<IsletmeFisi>& fisler) {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->fisler = fisler;
}

// A copy of the list as it is now, with the vouchers that cuts have added at its end.
QList<IsletmeFisi> SahteIsletme::fisler() const {
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->fisler;
}

// Written into the quick-voucher page as a script string from the next request on; an empty code
// gives an empty string there.
void SahteIsletme::faaliyet_kodu_koy(const QString& kod) {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->faaliyet = kod;
}

// Replaces the script as a whole, so fields not set in `b` fall back to their defaults. Rows and
// the note already on the screen stay; `not_metni` shows up with the next upload.
void SahteIsletme::betik_koy(const HizliFisBetigi& b) {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->betik = b;
}

// Sets the rows directly, as if they had been left from earlier work; the note is not touched.
void SahteIsletme::ekran_satirlari_koy(const QList<HizliFisEkranSatiri>& satirlar) {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->ekran = satirlar;
}

// The rows as the site knows them. What is typed into the page appears here only after the form
// has been posted by a save or a cut.
QList<HizliFisEkranSatiri> SahteIsletme::ekran_satirlari() const {
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->ekran;
}

// In the order they were made, each with the rows and the month the form posted.
QList<HizliFisKesimi> SahteIsletme::kesimler() const {
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->kesimler;
}

// Voucher ids in the order of opening, repeated when a page was opened again. Background fetches
// and unknown ids do not appear.
QStringList SahteIsletme::ekranda_acilanlar() const {
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->ekranda;
}

} // namespace destek
