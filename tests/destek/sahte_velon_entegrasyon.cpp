/*
 * Answers the requests of the integration and e-archive screens from scripts that a test sets. The
 * constructor registers the page handlers with the site and gives them a shared state object;
 * `kaynak_koy` and `ivd_koy` fill that state. Each request looks its script up again, so a change
 * counts from the next request on. The handlers take copies under the state's mutex and build the
 * page after releasing it. A source without a script still answers, with two generated documents,
 * while an e-archive range without one lists no rows.
 */
#include "sahte_velon_entegrasyon.h"

#include "Altyapi/xlsx_yazici.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace destek {

namespace {

// A JSON literal for a page script: non-ASCII characters as escapes, "</" broken up.
QString js(const QJsonValue& v) {
    // A lone string, number or boolean is wrapped in an array first and the two brackets are then
    // cut off, because the document class takes just arrays and objects: "a" becomes ["a"] and
    // then "a" again, quotes included.
    QByteArray b;
    if (v.isArray()) b = QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    else if (v.isObject()) b = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    else b = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    QString s;
    for (const QChar c : QString::fromUtf8(b)) {
        if (c.unicode() < 0x80) s += c;
        else s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    // A "</script>" inside a value would end the script element early; JavaScript reads "<\/" as
    // "</", so the value itself stays the same.
    return s.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
}

// The invoice dump of the ticked rows: number, the other party's tax number as a number, the
// date as a date cell, the amount.
QByteArray dokum_xlsx(const QList<QJsonObject>& belgeler) {
    // The writer saves to a path, so the workbook takes a detour through a temporary directory
    // that goes away on return. When the directory, the save or the reading back fails, the result
    // is an empty byte array.
    QTemporaryDir d;
    if (!d.isValid()) return {};
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Faturalar"));
    y.baslik_yaz(s, 1, {QStringLiteral("Fatura No"), QStringLiteral("VKN"), QStringLiteral("Fatura Tarihi"), QStringLiteral("Matrah"),
                        QStringLiteral("KDV Oranı"), QString(), QStringLiteral("Açıklama")});
    // Row 1 holds the headings, so the first document goes to row 2.
    int r = 2;
    for (const QJsonObject& b : belgeler) {
        const QDate t = QDate::fromString(b.value(QStringLiteral("belge_tarihi")).toString(), QStringLiteral("dd/MM/yyyy"));
        // The tax number passes through a double, so a leading zero is lost: "0123456789" is
        // written as 123456789. The amount and the rate are the same in each row, and the sixth
        // column has text under an empty heading.
        y.satir_yaz(s, r++,
                    {altyapi::HucreDegeri::metin(b.value(QStringLiteral("belge_numarasi")).toString()),
                     altyapi::HucreDegeri::sayi(b.value(QStringLiteral("alici_vkn_tckn")).toString().toDouble()),
                     altyapi::HucreDegeri::tarih(t), altyapi::HucreDegeri::sayi(100.5), altyapi::HucreDegeri::sayi(20),
                     altyapi::HucreDegeri::metin(QStringLiteral("başlıksız")), altyapi::HucreDegeri::metin(QString())});
    }
    const QString yol = d.filePath(QStringLiteral("dokum.xlsx"));
    if (!y.kaydet(yol)) return {};
    // Declared after `d`, so the file is closed before the directory is removed.
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Held by the fake's state, so outside the anonymous namespace.
struct IvdAraligi {
    QList<AenIvdSatiri> satirlar;
    int sayfa_boyu = 2;
    QString mesaj;
};

// State shared by the object and the page handlers. `kilit` guards both maps; hold it for each
// access.
struct SahteEntegrasyon::Ic {
    std::mutex kilit;
    QMap<QString, AenKaynak> kaynaklar;  // "<company>/<code>"
    QMap<QString, IvdAraligi> ivd;       // range start → rows

    // Returns a copy, so the caller can go on without the lock. The company's own script wins,
    // then the one stored under an empty company id (key "/gib_530"), then a generated default
    // that is not stored.
    AenKaynak kaynak(const QString& sirket, const QString& kod) {
        std::lock_guard<std::mutex> k(kilit);
        const QString anahtar = sirket + QLatin1Char('/') + kod;
        if (kaynaklar.contains(anahtar)) return kaynaklar.value(anahtar);
        if (kaynaklar.contains(QLatin1Char('/') + kod)) return kaynaklar.value(QLatin1Char('/') + kod);
        AenKaynak v;
        // The number prefix comes from the code: "gib_530" gives "GIB530", and "gib_efatura_alis"
        // is cut to "GIBEFATU". The sales twin of that code gets the same prefix, so its default
        // documents carry the same numbers.
        v.belgeler = AenKaynak::belge_uret(2, kod.toUpper().remove(QLatin1Char('_')).left(8));
        return v;
    }
};

// Numbers run from `ilk` to `ilk + n - 1`, so a second call with a higher `ilk` gives rows that do
// not clash with the first. With `n` at zero the list is empty.
QStringList AenKaynak::belge_uret(int n, const QString& onek, int ilk) {
    QStringList l;
    for (int i = ilk; i < ilk + n; ++i) {
        const QJsonObject o{{QStringLiteral("belge_numarasi"), QString(onek + QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')))},
                            {QStringLiteral("belge_tarihi"), QStringLiteral("%1/09/2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                            {QStringLiteral("belge_turu"), QStringLiteral("e-Fatura")},
                            {QStringLiteral("alici_vkn_tckn"), QStringLiteral("1234567890")},
                            {QStringLiteral("alici_unvan_ad_soyad"), QStringLiteral("Satıcı Ticaret A.Ş.")},
                            {QStringLiteral("onay_durumu"), QStringLiteral("Onaylandı")},
                            {QStringLiteral("fis_no"), QString()},
                            {QStringLiteral("ettn"), QStringLiteral("e%1#1").arg(i)}};
        l << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    return l;
}

const QStringList& SahteEntegrasyon::KODLAR() {
    // The order here is the order in which the constructor adds the menu records.
    static const QStringList l{
        QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_efatura_satis"), QStringLiteral("gib_530"),
        QStringLiteral("gib_ebelge_alis"),  QStringLiteral("gib_ebelge_satis"),  QStringLiteral("gib_esmm_alis"),
        QStringLiteral("gib_esmm_satis"),   QStringLiteral("turmob_alis"),       QStringLiteral("turmob_satis"),
        QStringLiteral("turmob_mustahsil_makbuzu"), QStringLiteral("isnet_alis"), QStringLiteral("isnet_satis"),
        QStringLiteral("qr_alis"),          QStringLiteral("qr_satis"),          QStringLiteral("nettecap_gelir"),
        QStringLiteral("nettecap_gider"),   QStringLiteral("belge_app"),         QStringLiteral("treewin"),
        QStringLiteral("efix"),             QStringLiteral("utts")};
    return l;
}

SahteEntegrasyon::SahteEntegrasyon(SahteVelon& velon) : ic_(std::make_shared<Ic>()) {
    // The handlers capture this pointer by value, so the state lives on for them even when the
    // `SahteEntegrasyon` object is gone first.
    std::shared_ptr<Ic> ic = ic_;
    const QString sablon = SahteVelon::kaynak_sablon(QStringLiteral("entegrasyon.html"));
    const VelonEkranIsleyici ekran = [ic](SahteVelon& site, const VelonIstek& istek, const QString& sablon_) {
        // A request without `tur` means the e-archive portal, whose menu address leaves the
        // parameter out.
        const QString kod = istek.sorgu_degeri(QStringLiteral("tur")).isEmpty() ? QStringLiteral("gib_530")
                                                                               : istek.sorgu_degeri(QStringLiteral("tur"));
        // Looked up by the company the site is working on at this moment, so the same address can
        // answer differently after a change of company.
        const AenKaynak k = ic->kaynak(site.calisilan_sirket(), kod);
        if (istek.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("excel")) {
            // Empty parts are dropped, so an empty `nolar` selects nothing. It also keeps out rows
            // whose text is not valid JSON: their number reads as an empty string, which is never
            // in this list.
            const QStringList nolar = istek.sorgu_degeri(QStringLiteral("nolar")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            QList<QJsonObject> secilen;
            // The dump follows the order of the source's rows, not the order of the numbers in the
            // request; unknown numbers are passed over.
            for (const QString& b : k.belgeler) {
                const QJsonObject o = QJsonDocument::fromJson(b.toUtf8()).object();
                if (nolar.contains(o.value(QStringLiteral("belge_numarasi")).toString())) secilen << o;
            }
            return VelonCevap::indirme(QStringLiteral("fatura_dokumu.xlsx"), dokum_xlsx(secilen));
        }
        QJsonArray adimlar;
        for (const AenPanoAdimi& a : k.getir.adimlar)
            adimlar.append(QJsonObject{{QStringLiteral("c"), a.c}, {QStringLiteral("t"), a.t}, {QStringLiteral("temizle"), a.temizle},
                                       {QStringLiteral("ms"), a.ms}});
        QJsonArray utts;
        for (const QStringList& r : k.utts) utts.append(QJsonArray::fromStringList(r));
        // Everything the page's own script acts on travels in this one object. The documents stay
        // strings inside it, so a row that is deliberately not JSON reaches the page unchanged
        // instead of breaking the whole literal.
        const QJsonObject veri{
            {QStringLiteral("kod"), kod},
            {QStringLiteral("belgeler"), QJsonArray::fromStringList(k.belgeler)},
            {QStringLiteral("sayfa_boyu"), k.sayfa_boyu},
            {QStringLiteral("ekran_takili"), k.ekran_takili},
            {QStringLiteral("liste_takili"), k.liste_takili},
            {QStringLiteral("getir"), QJsonObject{{QStringLiteral("adimlar"), adimlar},
                                                  {QStringLiteral("askida"), k.getir.askida},
                                                  {QStringLiteral("kapat"), k.getir.kapat},
                                                  {QStringLiteral("baslamaz"), k.getir.baslamaz},
                                                  {QStringLiteral("mesajlar"), QJsonArray::fromStringList(k.getir.mesajlar)}}},
            {QStringLiteral("utts"), utts},
            {QStringLiteral("utts_mesaji"), k.utts_mesaji},
            {QStringLiteral("baglanti_sonra"), k.baglanti_sonra},
        };
        QString kimlik;
        for (auto it = k.kimlik.cbegin(); it != k.kimlik.cend(); ++it) {
            // The test is case-sensitive and looks for the word anywhere in the id, so a box is
            // masked when its id merely contains "sifre" or "secret".
            const bool gizli = it.key().contains(QLatin1String("sifre")) || it.key().contains(QLatin1String("secret"));
            kimlik += QStringLiteral("<label>%1 <input type=\"%2\" id=\"%1\" value=\"%3\"></label> ")
                          .arg(SahteVelon::h(it.key()), gizli ? QStringLiteral("password") : QStringLiteral("text"), SahteVelon::h(it.value()));
        }
        QString mesajlar;
        for (const QString& m : k.mesajlar) mesajlar += QStringLiteral("<div class=\"velon-not\">%1</div>").arg(SahteVelon::h(m));
        return VelonCevap::html(site.sayfa(
            sablon_, {{QStringLiteral("KAYNAK_ADI"), SahteVelon::h(kod)},
                      {QStringLiteral("KIMLIK"), kimlik},
                      {QStringLiteral("BAGLANTI"), k.baglanti.isEmpty() ? QString()
                                                                       : QStringLiteral("<div id=\"message\">%1</div>").arg(SahteVelon::h(k.baglanti))},
                      {QStringLiteral("MESAJLAR"), mesajlar},
                      {QStringLiteral("KONTOR"), k.kontor.isEmpty() ? QString()
                                                                    : QStringLiteral("Kalan kontör sayısı: %1").arg(SahteVelon::h(k.kontor))},
                      {QStringLiteral("VERI"), js(veri)}}));
    };
    // One screen, one menu record per source.
    for (const QString& kod : KODLAR()) {
        // The portal's record has no `tur`; the handler fills in "gib_530" for it.
        const QString adres = kod == QLatin1String("gib_530") ? QStringLiteral("gib530.do?mid=530")
                                                              : QStringLiteral("gib530.do?tur=%1&mid=530").arg(kod);
        // Path, template and handler are the same on each round; just the menu record differs, and
        // the handler tells the sources apart by `tur`.
        velon.ekran_ekle(QStringLiteral("gib530.do"), sablon, ekran,
                         {QStringLiteral("||Akıllı Entegrasyon › ") + kod, adres});
    }

    // The e-archive query screen.
    const QString ivd_sablon = SahteVelon::kaynak_sablon(QStringLiteral("ivd_earsiv.html"));
    velon.ekran_ekle(
        QStringLiteral("ivdEarsivAction.do"), ivd_sablon,
        [ic](SahteVelon& site, const VelonIstek& istek, const QString& sablon_) {
            const QString islem = istek.sorgu_degeri(QStringLiteral("islem"));
            const QString bas = istek.sorgu_degeri(QStringLiteral("basTarih"));
            const QString bit = istek.sorgu_degeri(QStringLiteral("bitTarih"));
            IvdAraligi a;
            {
                // The lock covers the copy alone. The range is found by its start date; the end
                // date is just echoed into the page. An unknown start gives no rows, a page size
                // of 2 and no message.
                std::lock_guard<std::mutex> k(ic->kilit);
                a = ic->ivd.value(bas);
            }
            QString satirlar, alt, mesaj;
            // Page 1 counts as the one showing until a listing says otherwise, so the next page is
            // 2.
            int sonraki = 2;
            if (islem == QLatin1String("sorgula") && !a.mesaj.isEmpty())
                mesaj = QStringLiteral("<div class=\"velon-not\">%1</div>").arg(SahteVelon::h(a.mesaj));
            if (islem == QLatin1String("listele")) {
                // A missing or unreadable page number converts to 0 and is raised to 1; likewise a
                // page size of 0 becomes 1, which keeps the division below from failing.
                const int sayfa = qMax(1, istek.sorgu_degeri(QStringLiteral("pageNumber")).toInt());
                const int boy = qMax(1, a.sayfa_boyu);
                // Rounds up: 5 rows at 2 per page make (5 + 1) / 2 = 3 pages. No rows still count
                // as one page.
                const int toplam = qMax(1, int((a.satirlar.size() + boy - 1) / boy));
                // A page past the end yields no rows. The amount is written with a blank on each
                // side, so a reader has to trim it.
                for (const AenIvdSatiri& r : a.satirlar.mid((sayfa - 1) * boy, boy))
                    satirlar += QStringLiteral("<tr><td><input type=\"checkbox\" name=\"secili\" value=\"1\"></td>"
                                               "<td><input type=\"text\" name=\"faturaNo\" value=\"%1\"></td>"
                                               "<td><input type=\"hidden\" name=\"duzenleyenVkn\" value=\"%2\">"
                                               "<input type=\"text\" name=\"duzenleyenUnvan\" value=\"%3\"></td>"
                                               "<td><input type=\"text\" name=\"duzenlemeTarihi\" value=\"%4\"></td>"
                                               "<td><input type=\"text\" name=\"odenecekTutar\" value=\" %5 \">"
                                               "<select name=\"kdvOran\"><option value=\"20\" selected>KDV 20</option></select></td></tr>")
                                     .arg(SahteVelon::h(r.fatura_no), SahteVelon::h(r.vkn), SahteVelon::h(r.unvan), SahteVelon::h(r.tarih),
                                          SahteVelon::h(r.tutar));
                alt = QStringLiteral("<div class=\"altBar\">Sayfa %1 / %2</div>").arg(sayfa).arg(toplam);
                sonraki = sayfa + 1;
            }
            return VelonCevap::html(site.sayfa(sablon_, {{QStringLiteral("BAS"), SahteVelon::h(bas)},
                                                          {QStringLiteral("BIT"), SahteVelon::h(bit)},
                                                          {QStringLiteral("SATIRLAR"), satirlar},
                                                          {QStringLiteral("ALT_BAR"), alt},
                                                          {QStringLiteral("MESAJ"), mesaj},
                                                          {QStringLiteral("SONRAKI"), QString::number(sonraki)}}));
        },
        {QStringLiteral("||E-Arşiv Faturaları Sorgulama"), QStringLiteral("ivdEarsivAction.do?islem=ekran")});
}

// Does not take the screens off the site; their handlers keep their own hold on the state.
SahteEntegrasyon::~SahteEntegrasyon() = default;

// Afterwards the sources answer with their two default documents again and the e-archive ranges
// are empty.
void SahteEntegrasyon::sifirla() {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->kaynaklar.clear();
    ic_->ivd.clear();
}

// Replaces an earlier script under the same key. An empty `sirket_id` makes the key "/code", the
// one `Ic::kaynak` falls back to.
void SahteEntegrasyon::kaynak_koy(const QString& sirket_id, const QString& kod, const AenKaynak& k) {
    std::lock_guard<std::mutex> l(ic_->kilit);
    ic_->kaynaklar.insert(sirket_id + QLatin1Char('/') + kod, k);
}

// The start date is compared as text with the request's `basTarih`, so it must be written the same
// way, with leading zeros. A second call for the same date replaces the first, and an empty
// `mesaj` shows nothing on the query step.
void SahteEntegrasyon::ivd_koy(const QString& bas, const QList<AenIvdSatiri>& satirlar, int sayfa_boyu, const QString& mesaj) {
    std::lock_guard<std::mutex> l(ic_->kilit);
    ic_->ivd.insert(bas, {satirlar, sayfa_boyu, mesaj});
}

} // namespace destek
