/*
 * Serves a scripted imitation of the Velon web site to tests, from two loopback HTTP listeners
 * that share one worker thread: one for sign-on, one for the application. A request is parsed into
 * a VelonIstek and handed to Ic::isle, which picks a page from templates and the scripted state
 * and returns a VelonCevap that the listener writes, at once or after a delay. The public methods
 * change or read that same state from the test's thread, so both sides take one recursive lock.
 * The addresses carry real ports only after baslat has succeeded, and durdur must run before the
 * state goes away.
 */
#include "sahte_velon.h"

#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/velon/kimlik.h"

#include <QAbstractHttpServer>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <limits>
#include <mutex>

namespace destek {

namespace {

// The two names tell the listeners apart. A request carries the name of the listener it came
// through, isle routes by it, and doldur adds the session script and the period markers to
// application pages alone.
const QString UYGULAMA = QStringLiteral("uygulama");
const QString GIRIS = QStringLiteral("giris");
// The four paths under this prefix that isle knows (event report, load report, shared script,
// style sheet) work on both listeners and stay out of the request log.
const QString KAYIT_ONEKI = QStringLiteral("/__kayit/");

// Velon's class codes of the customer list.
const QList<QPair<QString, QString>>& siniflar() {
    static const QList<QPair<QString, QString>> s{{QStringLiteral("1"), QStringLiteral("1.Sınıf")},
                                                  {QStringLiteral("2"), QStringLiteral("2.Sınıf")},
                                                  {QStringLiteral("3"), QStringLiteral("İşletme Defteri")},
                                                  {QStringLiteral("4"), QStringLiteral("Serbest Meslek Defteri")},
                                                  {QStringLiteral("5"), QStringLiteral("Basit Usül")}};
    return s;
}

// A JavaScript (JSON) literal that is safe inside a script element.
QString js(const QJsonValue& v) {
    // A scalar is wrapped in a one-element array and the two brackets are cut off again, because
    // the branches above it hand QJsonDocument an array or an object as its root. The string a
    // goes in as ["a"], five characters, and mid(1, 3) leaves "a" with its quotes.
    QByteArray b;
    if (v.isArray()) b = QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    else if (v.isObject()) b = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    else {
        b = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        b = b.mid(1, b.size() - 2);
    }
    // An HTML parser ends a script element at the first closing tag, even inside a string. JSON
    // allows an escaped slash, so the script still reads the same value while the parser no longer
    // sees the tag.
    return QString::fromUtf8(b).replace(QStringLiteral("</"), QStringLiteral("<\\/"));
}

// The same literal with every character outside ASCII written as an escape, so that a page's
// script source never holds the words its screen shows.
QString js_ascii(const QJsonValue& v) {
    QString s;
    for (const QChar c : js(v)) {
        if (c.unicode() < 0x80) s += c;
        else s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return s;
}

// Value and text are both escaped here, so callers pass raw text. An empty value makes the "Tümü"
// or "Seçiniz" entry of a box.
QString secenek(const QString& deger, const QString& metin, bool secili) {
    return QStringLiteral("<option value=\"%1\"%2>%3</option>")
        .arg(SahteVelon::h(deger), secili ? QStringLiteral(" selected") : QString(), SahteVelon::h(metin));
}

// Keeps the order and any repeated names, which a map would lose. Full decoding happens after the
// split into pairs, so an encoded ampersand in a value does not cut it in two.
QList<QPair<QString, QString>> sorgu_ogeleri(const QUrlQuery& q) {
    QList<QPair<QString, QString>> l;
    for (const auto& [a, d] : q.queryItems(QUrl::FullyDecoded)) l.append({a, d});
    return l;
}

// HTTP header names ignore case, so the comparison must too. The first match wins, and a missing
// header gives an empty array, which fails the startsWith tests in istegi_ayir.
QByteArray baslik_degeri(const QHttpServerRequest& r, const QByteArray& ad) {
    for (const auto& [a, d] : r.headers())
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return d;
    return {};
}

// The text fields and files of a multipart/form-data body.
void cok_parcali_ayir(const QByteArray& govde, const QByteArray& sinir, VelonIstek& istek) {
    // In the body a boundary is preceded by two dashes. Each round of the loop takes the bytes
    // between one such separator and the next, and the next one then starts the following round.
    const QByteArray ayrac = "--" + sinir;
    qsizetype i = govde.indexOf(ayrac);
    while (i >= 0) {
        qsizetype bas = i + ayrac.size();
        // Two dashes after a separator mark the last one, so nothing after it is read. A part with
        // no separator behind it is dropped as cut short.
        if (govde.mid(bas, 2) == "--") break;
        if (govde.mid(bas, 2) == "\r\n") bas += 2;
        const qsizetype son = govde.indexOf(ayrac, bas);
        if (son < 0) break;
        QByteArray parca = govde.mid(bas, son - bas);
        // The line break before a separator belongs to the separator and not to the content. Just
        // one is removed, so an uploaded file that itself ends in a line break keeps it.
        if (parca.endsWith("\r\n")) parca.chop(2);
        // The first blank line parts the headers from the content. The offset of 4 below skips its
        // two line breaks; later blank lines stay in the content, and a part without one is
        // ignored.
        const qsizetype bos = parca.indexOf("\r\n\r\n");
        if (bos >= 0) {
            const QByteArray basliklar = parca.left(bos);
            const QByteArray icerik = parca.mid(bos + 4);
            // This pattern also fits inside filename="…", so it yields the field's name as long as
            // name= stands first in the headers, the order in which browsers write them.
            static const QRegularExpression ad_re(QStringLiteral("name=\"([^\"]*)\""));
            static const QRegularExpression dosya_re(QStringLiteral("filename=\"([^\"]*)\""));
            const QString b = QString::fromUtf8(basliklar);
            const QString ad = ad_re.match(b).captured(1);
            // The presence of a filename decides between file and text field, even when it is
            // empty. A file keeps its raw bytes; a text field is decoded as UTF-8.
            const auto dosya = dosya_re.match(b);
            if (dosya.hasMatch())
                istek.dosyalar.append({ad, dosya.captured(1), icerik});
            else
                istek.alanlar.append({ad, QString::fromUtf8(icerik)});
        }
        i = son;
    }
}

// Fields from either form encoding end up in alanlar and uploads in dosyalar. The raw body is kept
// for any content type, since isle reads the JSON event reports and the plain frame names from it.
VelonIstek istegi_ayir(const QHttpServerRequest& r, const QString& konak) {
    VelonIstek istek;
    istek.konak = konak;
    switch (r.method()) {
    case QHttpServerRequest::Method::Get: istek.yontem = QStringLiteral("GET"); break;
    case QHttpServerRequest::Method::Post: istek.yontem = QStringLiteral("POST"); break;
    case QHttpServerRequest::Method::Put: istek.yontem = QStringLiteral("PUT"); break;
    case QHttpServerRequest::Method::Head: istek.yontem = QStringLiteral("HEAD"); break;
    case QHttpServerRequest::Method::Options: istek.yontem = QStringLiteral("OPTIONS"); break;
    default: istek.yontem = QStringLiteral("DİĞER"); break;
    }
    istek.yol = r.url().path();
    istek.sorgu = sorgu_ogeleri(r.query());
    const QByteArray tur = baslik_degeri(r, "content-type");
    const QByteArray govde = r.body();
    istek.govde = govde;
    if (tur.startsWith("multipart/form-data")) {
        const qsizetype i = tur.indexOf("boundary=");
        if (i >= 0) {
            // The 9 is the length of boundary=. What follows may carry further parameters and
            // quotes: "abc"; charset=utf-8 is cut at the semicolon, trimmed and stripped of quotes
            // to abc. A leftover quote would keep every separator in the body from matching.
            QByteArray sinir = tur.mid(i + 9);
            const qsizetype n = sinir.indexOf(';');
            if (n >= 0) sinir = sinir.left(n);
            cok_parcali_ayir(govde, sinir.trimmed().replace("\"", ""), istek);
        }
    } else if (tur.startsWith("application/x-www-form-urlencoded")) {
        QByteArray g = govde;
        // Form encoding writes a space as a plus sign, which QUrlQuery leaves alone. The change
        // must come before decoding, so that an encoded plus survives: a+b%2Bc becomes "a b+c".
        g.replace('+', ' ');
        istek.alanlar = sorgu_ogeleri(QUrlQuery(QString::fromUtf8(g)));
    }
    return istek;
}

// Templates come from the Qt resources under one prefix. A name that cannot be opened gives a null
// string, and the page built from it is then empty.
QString kaynak_oku(const QString& ad) {
    QFile f(QStringLiteral(":/sahte_velon/") + ad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The vouchers of an import file: the distinct trimmed values of column A of the first sheet
// from row 2 on, in the order met. An unreadable file has none.
QStringList dosyanin_fisleri(const QByteArray& icerik) {
    QStringList fisler;
    auto kitap = altyapi::XlsxKitap::bellekten_ac(icerik, QStringLiteral("yuklenen.xlsx"));
    if (!kitap) return fisler;
    auto sayfa = kitap->sayfa(0);
    if (!sayfa) return fisler;
    // Rows and columns count from 0, so starting at 1 skips the heading row, and cell (s, 0) is
    // column A.
    for (int s = 1; s < sayfa->satir_sayisi(); ++s) {
        const QString no = sayfa->hucre(s, 0).yazi().trimmed();
        if (!no.isEmpty() && !fisler.contains(no)) fisler.append(no);
    }
    return fisler;
}

// A small workbook for a report that has no scripted file.
QByteArray varsayilan_xlsx(const QString& baslik) {
    // The workbook goes through a file in a temporary directory, and the bytes are read back
    // before the directory is deleted with d at the end of the function. A failure at any step
    // gives empty bytes, not an error.
    QTemporaryDir d;
    if (!d.isValid()) return {};
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Rapor"));
    y.baslik_yaz(s, 1, {QStringLiteral("Hesap Kodu"), QStringLiteral("Hesap Adı"), baslik});
    const QString yol = d.filePath(QStringLiteral("rapor.xlsx"));
    if (!y.kaydet(yol)) return {};
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The security-code image: the code on a noisy ground, in colour or in black and white. The
// code is drawn only where a GUI application object gives the fonts.
QByteArray guvenlik_resmi(const QString& kod, bool siyah_beyaz) {
    QImage resim(180, 60, QImage::Format_RGB32);
    resim.fill(QColor(246, 242, 230));
    QPainter p(&resim);
    // The noise is seeded from the code and the variant, so asking again for the same picture in
    // the same run draws the same lines, while the colour and the black and white pictures differ
    // in theirs.
    QRandomGenerator r(quint32(qHash(kod)) + (siyah_beyaz ? 7u : 3u));
    for (int i = 0; i < 14; ++i) {
        p.setPen(QPen(QColor(r.bounded(256), r.bounded(256), r.bounded(256)), 2));
        p.drawLine(r.bounded(180), r.bounded(60), r.bounded(180), r.bounded(60));
    }
    // Drawing text needs the font database of a QGuiApplication; under a plain QCoreApplication it
    // would fail.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(20, 40, 120));
        p.drawText(resim.rect(), Qt::AlignCenter, kod);
    } else {
        // One 18 pixel bar stands for each character, in steps of 28: the first starts at 16 and
        // the fifth at 128. In a width of 180 six bars fit; a seventh would start at 184, outside
        // the picture.
        for (int i = 0; i < kod.size(); ++i) p.fillRect(16 + i * 28, 14, 18, 32, QColor(20, 40, 120));
    }
    // The painter must let go of the image before the next line assigns a converted one to the
    // same variable, since a paint device may not be replaced while a painter is active on it.
    p.end();
    if (siyah_beyaz) resim = resim.convertToFormat(QImage::Format_Grayscale8);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return png;
}

// One report screen of the menu.
struct RaporEkrani {
    // The path after /Velon/. It is the key under which the screen is registered and under which
    // rapor_koy stores a file for it.
    QString yol;
    QString baslik;
    // Name of the form, which also chooses the fields: the report handler branches on it, and a
    // name it does not list gets the fields of the voucher listing.
    QString form;
};

const QList<RaporEkrani>& rapor_ekranlari() {
    static const QList<RaporEkrani> l{
        {QStringLiteral("raporMuhasebeHesapKarti.do"), QStringLiteral("Hesap Planı Listesi"), QStringLiteral("raporKebirForm")},
        {QStringLiteral("raporMizanDetayHazirla.do"), QStringLiteral("Muavin Defter"), QStringLiteral("raporMizanDetayForm")},
        {QStringLiteral("raporMizanHazirla.do"), QStringLiteral("Mizan"), QStringLiteral("raporMizanForm")},
        {QStringLiteral("raporYevmiye.do"), QStringLiteral("Yevmiye Defteri"), QStringLiteral("REPFORM")},
        {QStringLiteral("raporIFisDokum.do"), QStringLiteral("Fiş Dökümü"), QStringLiteral("fisDokumForm")},
    };
    return l;
}

// The name serves as id as well. Label and value are escaped, while name and ek go in as they are,
// since ek carries whole attributes such as an onchange. The strings are filled in by one arg
// call, so a value that contains a marker like %4 is not replaced again.
QString metin_alani(const QString& etiket, const QString& ad, const QString& deger, const QString& ek = {}) {
    return QStringLiteral("<div class=\"alan\"><label>%1</label><input type=\"text\" name=\"%2\" id=\"%2\" value=\"%3\"%4></div>")
        .arg(SahteVelon::h(etiket), ad, SahteVelon::h(deger), ek);
}

// The first entry is the one selected at load, so the order of the list passed in sets the default
// report type. With an empty list the loop does not run and first() is not called.
QString rapor_turu_kutusu(const QList<QPair<QString, QString>>& secenekler) {
    QString s = QStringLiteral("<div class=\"alan\"><label>Rapor Türü</label><select name=\"REPORT_TYPE\" id=\"REPORT_TYPE\">");
    for (const auto& [d, m] : secenekler) s += secenek(d, m, d == secenekler.first().first);
    return s + QStringLiteral("</select></div>");
}

QString rapor_dugmesi(const QString& form) {
    return QStringLiteral("<div class=\"alan\"><input type=\"button\" value=\"Rapor\" onclick=\"raporAl('%1')\"></div>").arg(form);
}

} // namespace

// The first of several equal names wins. A missing name and an empty value both come back as an
// empty string, so callers cannot tell them apart.
QString VelonIstek::sorgu_degeri(const QString& ad) const {
    for (const auto& [a, d] : sorgu)
        if (a == ad) return d;
    return {};
}

// A field of the body goes before a query parameter of the same name. A body field that is present
// but empty still wins: the loop returns its empty value and the query is not looked at.
QString VelonIstek::alan(const QString& ad) const {
    for (const auto& [a, d] : alanlar)
        if (a == ad) return d;
    return sorgu_degeri(ad);
}

VelonCevap VelonCevap::html(const QString& sayfa, int durum) {
    VelonCevap c;
    c.durum = durum;
    c.govde = sayfa.toUtf8();
    return c;
}

// Callers pass whole addresses when they send the browser between the listeners, because these
// differ in port and a relative address would stay on the one that answered.
VelonCevap VelonCevap::yonlendir(const QString& adres) {
    VelonCevap c;
    c.durum = 302;
    c.basliklar.append(qMakePair(QByteArray("Location"), adres.toUtf8()));
    return c;
}

// The type follows the file extension without regard to case, so Rapor.XLSX counts as a workbook
// and an unknown extension as plain bytes. The attachment header makes a browser save the answer
// instead of showing it.
VelonCevap VelonCevap::indirme(const QString& ad, const QByteArray& icerik) {
    VelonCevap c;
    const QString kucuk = ad.toLower();
    c.icerik_turu = kucuk.endsWith(QLatin1String(".xlsx"))
                        ? "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"
                    : kucuk.endsWith(QLatin1String(".xls")) ? "application/vnd.ms-excel"
                    : kucuk.endsWith(QLatin1String(".pdf")) ? "application/pdf"
                                                            : "application/octet-stream";
    c.govde = icerik;
    c.basliklar.append(qMakePair(QByteArray("Content-Disposition"), "attachment; filename=\"" + ad.toUtf8() + "\""));
    return c;
}

VelonCevap VelonCevap::json(const QByteArray& govde) {
    VelonCevap c;
    c.icerik_turu = "application/json; charset=utf-8";
    c.govde = govde;
    return c;
}

namespace {

class VelonSunucusu;

} // namespace

// Holds the script, the course of the one session, the logs and the listeners. There are no
// cookies: whichever browser connects shares the same sign-on step, company and period.
// varsayilana_don resets the script, the session and the logs, but leaves the registered screens,
// their menu records and the running listeners in place.
struct SahteVelon::Ic {
    // A template's text and the handler that fills it. uygulama_isle passes the text to the
    // handler, so a handler need not load its own page.
    struct Ekran {
        QString sablon;
        VelonEkranIsleyici isleyici;
    };
    // How far the sign-on has come: nothing yet, security code, verification code, product page.
    // giris_isle sends a request for a page that does not match the step back to the login page.
    enum class GirisAdimi { Yok, Guvenlik, Dogrulama, Urun };

    SahteVelon* site = nullptr;
    // Recursive, because isle holds it while a screen handler runs, and handlers call sayfa and
    // olay_ekle, which lock it again on the same thread. A plain mutex would block there forever.
    // Mutable, so that const getters can take it.
    mutable std::recursive_mutex kilit;

    // The script.
    VelonHesap hesap;
    QList<VelonMusteri> musteriler;
    // Ids of the company and period worked on. They may name nothing, as after an empty customer
    // list, so calisilan() and donem() have to be checked for null.
    QString sirket_id, donem_id;
    QList<VelonMenuKaydi> menu;
    QList<VelonMenuKaydi> ek_menu;  // records of screens added through `ekran_ekle`
    // Screen path after /Velon/ to the refusal sentence shown in its place. Looked up before the
    // screens, so it also covers a path that has no screen.
    QMap<QString, QString> yetkisiz;
    VelonOturumu oturum = VelonOturumu::Acik;
    // Pause in seconds before an answer, applied only while oturum is Askida.
    int askida_sn = 0;
    bool sso_takili = false;
    bool form_islevi_yok = false;
    VelonAktarim aktarim;
    QMap<QString, VelonRaporDosyasi> raporlar;
    // Field names of the two date boxes on the trial balance screen. With an empty mizan_son the
    // end date box is left out.
    QString mizan_ilk = QStringLiteral("tarih_bas"), mizan_son = QStringLiteral("tarih_bit");
    VelonHesapAktarimi hesap_aktarimi;
    VelonMusteriListesi musteri_listesi;

    // The session's own course.
    GirisAdimi adim = GirisAdimi::Yok;
    // Right security codes still to be entered. Set at login from the account and lowered by a
    // passed code, not by a wrong one.
    int kalan_guvenlik = 0;
    // One-time token that joins the two listeners: made when sign-on reaches the product page,
    // spent by ssoGiris.do on the application side. Empty means that none is valid.
    QString jeton;
    QStringList son_fisler;  // vouchers of the last upload as the list shows them
    QStringList kesilen_fisler;  // Velon's books: every voucher cut in the session, by Velon's number

    QList<VelonIstek> istekler;
    QList<VelonOlay> olaylar;
    QMap<QString, Ekran> ekranlar;

    // A company switch under way: from the top bar's submission until every frame it reloads
    // has loaded (each reports its `load`), at most `GECIS_SINIRI_MS`.
    static constexpr int GECIS_SINIRI_MS = 30000;
    // May still be true after the time limit has run out, so ask gecis_suruyor() for the real
    // state.
    bool gecis = false;
    QSet<QString> gecis_cerceveleri;  // frames whose reloaded document has not loaded yet
    QDeadlineTimer gecis_sonu;
    int gecis_gecikmesi_ms = 0;  // the top bar answers a switch only after this pause
    // The frame set starts empty and is filled when the top bar answers. Until then a load report
    // finds nothing to remove and cannot end the switch too early.
    void gecis_basla() {
        gecis = true;
        gecis_cerceveleri.clear();
        gecis_sonu = QDeadlineTimer(GECIS_SINIRI_MS);
    }
    bool gecis_suruyor() const { return gecis && !gecis_sonu.hasExpired(); }

    QThread thread;
    // Lives in the worker thread and serves as the target for calls that must run there. The two
    // listeners below are created and deleted through it.
    QObject* baglam = nullptr;
    QAbstractHttpServer* giris = nullptr;
    QAbstractHttpServer* uygulama = nullptr;
    // Zero until listen has succeeded, so an address built earlier ends in :0.
    quint16 giris_portu = 0, uygulama_portu = 0;

    QString giris_adresi() const { return QStringLiteral("http://127.0.0.1:%1").arg(giris_portu); }
    QString uygulama_adresi() const { return QStringLiteral("http://127.0.0.1:%1").arg(uygulama_portu); }
    QString giris_url() const { return giris_adresi() + QStringLiteral("/VELONSSO/giris.erp"); }

    // The pointer leads into the list itself. It holds only under the lock and until the list is
    // next changed; calisilan() and donem() pass on the same limits.
    const VelonMusteri* musteri(const QString& id) const {
        for (const auto& m : musteriler)
            if (m.sirket_id == id) return &m;
        return nullptr;
    }
    const VelonMusteri* calisilan() const { return musteri(sirket_id); }
    const VelonDonem* donem() const {
        const VelonMusteri* m = calisilan();
        if (!m) return nullptr;
        for (const auto& d : m->donemler)
            if (d.donem_id == donem_id) return &d;
        return nullptr;
    }
    // Text of the form "ALFA [ year ]", used for the window title and the top bar. Without a
    // company or period the part is left blank, but the brackets stay.
    QString baslik() const {
        const VelonMusteri* m = calisilan();
        const VelonDonem* d = donem();
        return QStringLiteral("%1 [ %2 ]").arg(m ? m->kisa_ad : QString(), d ? d->yil() : QString());
    }

    void varsayilana_don();
    void calisilan_ata(const QString& id, const QString& donem);
    VelonCevap isle(const VelonIstek& istek);
    VelonCevap giris_isle(const VelonIstek& istek);
    VelonCevap uygulama_isle(const VelonIstek& istek);
    QString doldur(const QString& sablon, const QMap<QString, QString>& degerler, const QString& konak) const;
    // The status is 200 unless the caller gives another, so a refusal or an ended session can be
    // told from a normal page by its text alone. A screen that does not exist passes 404.
    VelonCevap hata_sayfasi(const QString& cumle, int durum = 200) const {
        return VelonCevap::html(doldur(kaynak_oku(QStringLiteral("hata.html")), {{QStringLiteral("CUMLE"), SahteVelon::h(cumle)}}, UYGULAMA), durum);
    }
    void yerlesik_ekranlar();
};

namespace {

// One listener of the site; every request goes to the script.
class VelonSunucusu : public QAbstractHttpServer {
public:
    // The state is borrowed, not owned. SahteVelon::durdur deletes the listeners before that state
    // is destroyed.
    VelonSunucusu(SahteVelon::Ic* ic, QString konak) : ic_(ic), konak_(std::move(konak)) {}

protected:
    // Runs in the worker thread. isle holds the lock only while it builds the answer; a delay is
    // waited out afterwards through a timer, so a slow answer blocks neither the test's calls nor
    // other requests. Returning true tells the server that the request is taken.
    bool handleRequest(const QHttpServerRequest& r, QTcpSocket* soket) override {
        const VelonIstek istek = istegi_ayir(r, konak_);
        VelonCevap c = ic_->isle(istek);
        if (konak_ == GIRIS) {
            // The application's own pages read the sign-on host (a fetch that was redirected
            // to the login page).
            c.basliklar.append(qMakePair(QByteArray("Access-Control-Allow-Origin"), ic_->uygulama_adresi().toUtf8()));
            // A browser accepts credentials across origins only with an exact origin in the header
            // above; a wildcard would be refused.
            c.basliklar.append(qMakePair(QByteArray("Access-Control-Allow-Credentials"), QByteArray("true")));
        }
        // Without this a browser could show a page again from its cache, and the request would
        // neither reach the log nor see a changed script.
        c.basliklar.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
        // A responder can be moved but not copied, while the timer's callback has to be copyable.
        // Sharing it also keeps it alive until the delayed answer is written.
        auto yanitci = std::make_shared<QHttpServerResponder>(makeResponder(r, soket));
        if (c.gecikme_ms <= 0) {
            yaz(*yanitci, c);
            return true;
        }
        // The clock starts here, once the answer is built. QPointer turns null when the socket is
        // deleted, so a client that left during the wait can be noticed.
        gecikmeli_yaz(this, yanitci, QPointer<QTcpSocket>(soket), c, QDeadlineTimer(c.gecikme_ms, Qt::PreciseTimer));
        return true;
    }

    void missingHandler(const QHttpServerRequest& r, QTcpSocket* soket) override {
        makeResponder(r, soket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    // The answer leaves when its whole delay has passed: a timer may fire a little early, and
    // a test that waits for a delayed answer counts on the full delay.
    static void gecikmeli_yaz(QObject* bag, std::shared_ptr<QHttpServerResponder> y, QPointer<QTcpSocket> canli, VelonCevap c,
                              QDeadlineTimer bitis) {
        // The client has gone, so the answer is dropped. The responder is freed with the last copy
        // of the shared pointer.
        if (!canli || !canli->isOpen()) return;
        const qint64 kalan_ns = bitis.remainingTimeNSecs();
        if (kalan_ns > 0) {
            // Rounds up to whole milliseconds: 1,500,000 ns left gives 2 ms. Rounding down would
            // wake the timer early and cost extra rounds, ending in timers of 0 ms. The limit
            // keeps the value within the int that singleShot takes.
            const int ms = int(std::min<qint64>((kalan_ns + 999999) / 1000000, std::numeric_limits<int>::max()));
            // With the listener as context the timer is cancelled when the listener is deleted, so
            // durdur need not wait for an answer that is held back for an hour. On waking the
            // function checks the deadline again instead of trusting the timer.
            QTimer::singleShot(ms, Qt::PreciseTimer, bag, [bag, y, canli, c, bitis] { gecikmeli_yaz(bag, y, canli, c, bitis); });
            return;
        }
        yaz(*y, c);
    }

    // Status line, headers and body must go out in this order. The length is counted in bytes
    // after the UTF-8 encoding, so Turkish letters do not cut the page short.
    static void yaz(QHttpServerResponder& y, const VelonCevap& c) {
        y.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(c.durum));
        y.writeHeader("Content-Type", c.icerik_turu);
        y.writeHeader("Content-Length", QByteArray::number(c.govde.size()));
        for (const auto& [a, d] : c.basliklar) y.writeHeader(a, d);
        y.writeBody(c.govde);
    }

    SahteVelon::Ic* ic_;
    QString konak_;
};

} // namespace

// Fills the {{NAME}} markers in a fixed order: the caller's values, the period and title, the
// shared script, and last the removal of what is left. A caller's value for a shared name such as
// DONEM_BAS therefore wins, and markers inside a value are filled too. Values go in unescaped, so
// callers escape them first.
QString SahteVelon::Ic::doldur(const QString& sablon, const QMap<QString, QString>& degerler, const QString& konak) const {
    QString s = sablon;
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        s.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value());
    QString ortak = QStringLiteral("<script src=\"/__kayit/ortak.js\"></script>");
    if (konak == UYGULAMA) {
        // May be null. The page then gets empty dates, and its two period functions return empty
        // strings instead of failing.
        const VelonDonem* d = donem();
        const QJsonObject oturum{{QStringLiteral("SIRKET_ID"), sirket_id},
                                 {QStringLiteral("DONEM_ID"), donem_id},
                                 {QStringLiteral("DONEM_BAS"), d ? d->ilk_gun : QString()},
                                 {QStringLiteral("DONEM_BIT"), d ? d->son_gun : QString()}};
        ortak += QStringLiteral("<script>var __SESSION = %1;"
                                "function DONEM_BAS() { return __SESSION.DONEM_BAS; }"
                                "function DONEM_BIT() { return __SESSION.DONEM_BIT; }</script>")
                     .arg(js(oturum));
        // Escaped for HTML here, whereas the session object above carries the same dates as JSON.
        // Sign-on pages skip this block, and any such marker in them is removed below.
        s.replace(QStringLiteral("{{DONEM_BAS}}"), SahteVelon::h(d ? d->ilk_gun : QString()));
        s.replace(QStringLiteral("{{DONEM_BIT}}"), SahteVelon::h(d ? d->son_gun : QString()));
        s.replace(QStringLiteral("{{BASLIK}}"), SahteVelon::h(baslik()));
        if (gecis_suruyor())
            ortak += QStringLiteral("<script>window.addEventListener('load', function () { velonYuklendi(); });</script>");
    }
    s.replace(QStringLiteral("{{ORTAK}}"), ortak);
    // Lets a caller leave out optional markers: {{HATA}} vanishes from a login page that shows no
    // error. The pattern takes capital ASCII letters and underscores, so a marker with digits or
    // small letters would stay visible in the page.
    static const QRegularExpression kalan(QStringLiteral("\\{\\{[A-Z_]+\\}\\}"));
    s.remove(kalan);
    return s;
}

// An unknown or empty period falls back to the company's last one: 1001 with an empty period gives
// 5002, while 1001 with 5001 keeps 5001. For an unknown company, or one without periods, both ids
// stay as passed.
void SahteVelon::Ic::calisilan_ata(const QString& id, const QString& donem) {
    sirket_id = id;
    donem_id = donem;
    const VelonMusteri* m = calisilan();
    if (!m || m->donemler.isEmpty()) return;
    for (const auto& d : m->donemler)
        if (d.donem_id == donem) return;
    donem_id = m->donemler.last().donem_id;
}

// Runs in the constructor and again from sifirla, so a new field of the script or the session
// needs its start value here as well, or it carries over from one test to the next.
void SahteVelon::Ic::varsayilana_don() {
    hesap = VelonHesap();
    auto donem = [](const char* id, const char* ilk, const char* son) {
        return VelonDonem{QString::fromUtf8(id), QString::fromUtf8(ilk), QString::fromUtf8(son)};
    };
    // The customers differ on purpose-relevant points: 1002 has a single period that starts in
    // mid-January, and 1003 has an identity number but no tax number, which makes the home page
    // fall back to the former.
    musteriler = {
        {QStringLiteral("1001"), QStringLiteral("ALFA"), QStringLiteral("ALFA YAPI İNŞAAT TİCARET LTD. ŞTİ."),
         QStringLiteral("Kadıköy"), QStringLiteral("0123456789"), QString(), QStringLiteral("1"), QString(),
         QStringLiteral("01/03/2015"), QString(),
         {donem("5001", "01/01/2025", "31/12/2025"), donem("5002", "01/01/2026", "31/12/2026")}},
        {QStringLiteral("1002"), QStringLiteral("BETA"), QStringLiteral("BETA GIDA SANAYİ VE TİCARET A.Ş."),
         QStringLiteral("Çankaya"), QStringLiteral("9876543210"), QString(), QStringLiteral("2"), QString(),
         QStringLiteral("13/01/2026"), QString(), {donem("5003", "13/01/2026", "31/12/2026")}},
        {QStringLiteral("1003"), QStringLiteral("ÇAĞRI"), QStringLiteral("ÇAĞRI ŞÜKRÜ ÖZGÜR"),
         QStringLiteral("Karşıyaka"), QString(), QStringLiteral("12345678901"), QStringLiteral("3"),
         QStringLiteral("Serbest çalışan"), QStringLiteral("02/05/2019"), QString(),
         {donem("5004", "01/01/2025", "31/12/2025"), donem("5005", "01/01/2026", "31/12/2026")}},
    };
    sirket_id = QStringLiteral("1001");
    donem_id = QStringLiteral("5002");
    // Labels carry markup, entities and leading bars, and reach the menu page unchanged as JSON.
    // Two records lead to raporMizanHazirla.do, one directly and one through a script call, so a
    // search by address finds both.
    menu = {
        {QStringLiteral("<b>Muhasebe</b>"), QStringLiteral("javascript:void(0)")},
        {QStringLiteral("|Fiş İşlemleri"), QStringLiteral("javascript:void(0)")},
        {QStringLiteral("||<span class=\"m\">Excel Veri Aktarımı</span>&nbsp;"), QStringLiteral("excelVeriAktarimAction.do?islem=ekran")},
        {QStringLiteral("||Fatura&nbsp;Aktarım"), QStringLiteral("faturaAktarimAction.do")},
        {QStringLiteral("|Raporlar"), QStringLiteral("javascript:void(0)")},
        {QStringLiteral("||Mizan (eski ekran)"), QStringLiteral("javascript:eskiRapor('raporMizanHazirla.do')")},
        {QStringLiteral("||Hesap Planı Listesi"), QStringLiteral("raporMuhasebeHesapKarti.do?rid=11")},
        {QStringLiteral("||Muavin Defter"), QStringLiteral("raporMizanDetayHazirla.do?rid=12")},
        {QStringLiteral("||Mizan"), QStringLiteral("raporMizanHazirla.do?rid=13")},
        {QStringLiteral("||Yevmiye Defteri"), QStringLiteral("raporYevmiye.do?rid=14")},
        {QStringLiteral("||Fiş Dökümü"), QStringLiteral("raporIFisDokum.do?rid=15")},
        {QStringLiteral("||&rsaquo;&nbsp;<i>Hesap Planı Aktar</i>"), QStringLiteral("hesapPlaniAktarimAction.do?islem=ekran")},
        {QStringLiteral("<b>Müşteri</b>"), QStringLiteral("javascript:void(0)")},
        {QStringLiteral("|Müşteri Listesi"), QStringLiteral("listSirketAction.do?mid=41")},
    };
    // Screens added by a test stay registered through a reset, so their menu records are put back
    // with them.
    menu += ek_menu;
    yetkisiz.clear();
    oturum = VelonOturumu::Acik;
    askida_sn = 0;
    sso_takili = false;
    form_islevi_yok = false;
    aktarim = VelonAktarim();
    raporlar.clear();
    mizan_ilk = QStringLiteral("tarih_bas");
    mizan_son = QStringLiteral("tarih_bit");
    hesap_aktarimi = VelonHesapAktarimi();
    musteri_listesi = VelonMusteriListesi();
    // Clearing the step together with the token makes a sign-on begun before the reset start again
    // at the login page.
    adim = GirisAdimi::Yok;
    kalan_guvenlik = 0;
    jeton.clear();
    son_fisler.clear();
    kesilen_fisler.clear();
    istekler.clear();
    olaylar.clear();
    gecis = false;
    gecis_cerceveleri.clear();
    gecis_gecikmesi_ms = 0;
}

VelonCevap SahteVelon::Ic::isle(const VelonIstek& istek) {
    // Held until the answer is complete, handlers included, so a setter called by a test takes
    // effect between two requests and never in the middle of one.
    std::lock_guard<std::recursive_mutex> k(kilit);
    if (istek.yol == KAYIT_ONEKI + QStringLiteral("olay")) {
        // A page script's report: {"tur": …, "ayrinti": {…}}.
        const QJsonObject o = QJsonDocument::fromJson(istek.govde).object();
        VelonOlay olay{o.value(QStringLiteral("tur")).toString(), {}, istek.konak};
        const QJsonObject a = o.value(QStringLiteral("ayrinti")).toObject();
        // Values that are not strings come out empty, so a page has to send numbers and flags as
        // text if a test is to read them.
        for (auto it = a.begin(); it != a.end(); ++it) olay.ayrinti.insert(it.key(), it.value().toString());
        olaylar.append(olay);
        // The top bar reports its submission before it leaves for the switch.
        if (olay.tur == QLatin1String("firma_degistir")) gecis_basla();
        return VelonCevap::json("{}");
    }
    // remove returns false for a frame that is not awaited, so late or repeated reports change
    // nothing. The last awaited frame to report ends the switch.
    if (istek.yol == KAYIT_ONEKI + QStringLiteral("yuklendi")) {
        // A frame's document reloaded by a switch has loaded (body: the frame's name).
        if (gecis_cerceveleri.remove(QString::fromUtf8(istek.govde).trimmed()) && gecis_cerceveleri.isEmpty()) gecis = false;
        return VelonCevap::json("{}");
    }
    if (istek.yol == KAYIT_ONEKI + QStringLiteral("ortak.js")) {
        VelonCevap c;
        c.icerik_turu = "text/javascript; charset=utf-8";
        c.govde = kaynak_oku(QStringLiteral("ortak.js")).toUtf8();
        return c;
    }
    if (istek.yol == KAYIT_ONEKI + QStringLiteral("stil.css")) {
        VelonCevap c;
        c.icerik_turu = "text/css; charset=utf-8";
        c.govde = kaynak_oku(QStringLiteral("stil.css")).toUtf8();
        return c;
    }
    // Logged before it is answered, so requests that are then refused, redirected or held back are
    // in the log as well.
    istekler.append(istek);
    return istek.konak == GIRIS ? giris_isle(istek) : uygulama_isle(istek);
}

// Trace with guvenlik_ekrani 2 and a verification key set: a right login opens guvenlik.erp with 2
// to go; the first right code shows it again with 1 to go; the second leads to dogrulama.erp; the
// right code there sets Urun, makes the token and leads to main.erp. A repeated login starts the
// count afresh.
VelonCevap SahteVelon::Ic::giris_isle(const VelonIstek& istek) {
    const QString& yol = istek.yol;
    const bool post = istek.yontem == QLatin1String("POST");
    auto hata_kutusu = [](const QString& cumle) {
        return QStringLiteral("<p class=\"error\">%1</p>").arg(SahteVelon::h(cumle));
    };
    // Picks the next page from the step reached, and moves the step or makes the token on the way,
    // so it is to be called once per completed step.
    auto sonraki = [this]() -> VelonCevap {
        if (adim == GirisAdimi::Guvenlik && kalan_guvenlik > 0)
            return VelonCevap::yonlendir(giris_adresi() + QStringLiteral("/VELONSSO/guvenlik.erp"));
        // Without a key the verification is skipped, even if the step already says Dogrulama. The
        // second test lets a passed verification through; without it a right code would lead back
        // to the same page.
        if (!hesap.ikifa_anahtari.isEmpty() && adim != GirisAdimi::Urun) {
            adim = GirisAdimi::Dogrulama;
            return VelonCevap::yonlendir(giris_adresi() + QStringLiteral("/VELONSSO/dogrulama.erp"));
        }
        adim = GirisAdimi::Urun;
        // Each arrival makes a new token and thereby voids the one before.
        jeton = QString::number(QRandomGenerator::global()->generate64(), 36);
        return VelonCevap::yonlendir(giris_adresi() + QStringLiteral("/VELONSSO/main.erp"));
    };

    if (yol == QLatin1String("/") || yol == QLatin1String("/VELONSSO") || yol == QLatin1String("/VELONSSO/"))
        return VelonCevap::yonlendir(giris_url());

    if (yol == QLatin1String("/VELONSSO/giris.erp")) {
        const QString sablon = kaynak_oku(QStringLiteral("giris.html"));
        if (!post) {
            // Counts login pages that hang: with 2, the first two requests get an empty page after
            // an hour and the third gets the form. The count is lowered in the account itself, so
            // hesap() shows what is left.
            if (hesap.giris_askida > 0) {
                --hesap.giris_askida;
                VelonCevap c = VelonCevap::html(QString());
                c.gecikme_ms = 3600 * 1000;
                return c;
            }
            // The form reports that its button was pressed and then stops its own submission, so
            // no POST follows.
            const QString tepkisiz = QStringLiteral(" onsubmit=\"velonOlay('giris_basildi', {}); return false;\"");
            return VelonCevap::html(doldur(sablon, {{QStringLiteral("FORM_EK"), hesap.giris_tepkisiz ? tepkisiz : QString()}}, GIRIS));
        }
        // The three values must match exactly, with no trimming, and reddet refuses even the right
        // ones.
        const bool dogru = !hesap.reddet && istek.alan(QStringLiteral("musteriNo")) == hesap.uye_no &&
                           istek.alan(QStringLiteral("kullaniciAdi")) == hesap.kullanici &&
                           istek.alan(QStringLiteral("parola")) == hesap.parola;
        if (!dogru) {
            // A failed login also throws away a sign-on that had already come further.
            adim = GirisAdimi::Yok;
            return VelonCevap::html(doldur(sablon, {{QStringLiteral("HATA"), hata_kutusu(QStringLiteral("Müşteri No, Kullanıcı Adı veya Parola hatalıdır"))}}, GIRIS));
        }
        kalan_guvenlik = hesap.guvenlik_ekrani;
        // Dogrulama is only a passing value when no code is asked for: sonraki goes on from it at
        // once to the verification or, without a key, to the product page.
        adim = kalan_guvenlik > 0 ? GirisAdimi::Guvenlik : GirisAdimi::Dogrulama;
        return sonraki();
    }

    if (yol == QLatin1String("/VELONSSO/guvenlik.erp")) {
        if (adim != GirisAdimi::Guvenlik) return VelonCevap::yonlendir(giris_url());
        const QString sablon = kaynak_oku(QStringLiteral("guvenlik.html"));
        const QMap<QString, QString> zaman{{QStringLiteral("ZAMAN"), QString::number(QDateTime::currentMSecsSinceEpoch())}};
        if (!post) return VelonCevap::html(doldur(sablon, zaman, GIRIS));
        const QString kod = istek.alan(QStringLiteral("kod")).trimmed();
        // With no list of codes any non-blank entry passes; otherwise the trimmed entry must be in
        // the list, in the same letter case.
        const bool gecti = hesap.gecen_kodlar.isEmpty() ? !kod.isEmpty() : hesap.gecen_kodlar.contains(kod);
        if (!gecti) {
            // A wrong code leaves kalan_guvenlik as it was, so tries are unlimited and the same
            // number of right codes is still needed.
            QMap<QString, QString> d = zaman;
            d.insert(QStringLiteral("HATA"), hata_kutusu(QStringLiteral("Güvenlik kodu hatalı, lütfen tekrar deneyiniz.")));
            return VelonCevap::html(doldur(sablon, d, GIRIS));
        }
        // Lowered only after a right code. While some remain, the same page comes back without an
        // error.
        if (--kalan_guvenlik > 0) return VelonCevap::html(doldur(sablon, zaman, GIRIS));
        adim = GirisAdimi::Dogrulama;
        return sonraki();
    }

    if (yol == QLatin1String("/VELONSSO/captchaImage.png")) {
        VelonCevap c;
        c.icerik_turu = "image/png";
        // Shows the first accepted code, or a stand-by text if there is no list. The picture
        // depends on neither step nor time, and fetching it changes no state.
        c.govde = guvenlik_resmi(hesap.gecen_kodlar.value(0, QStringLiteral("K7M2P")),
                                 istek.sorgu_degeri(QStringLiteral("sb")) == QLatin1String("1"));
        return c;
    }

    if (yol == QLatin1String("/VELONSSO/dogrulama.erp")) {
        if (adim != GirisAdimi::Dogrulama) return VelonCevap::yonlendir(giris_url());
        const QString sablon = kaynak_oku(QStringLiteral("dogrulama.html"));
        if (!post) return VelonCevap::html(doldur(sablon, {}, GIRIS));
        const QString kod = istek.alan(QStringLiteral("kod")).trimmed();
        // Worked out anew for each POST from the account's key, by the application's own function.
        // An empty result refuses every entry, including an empty one.
        const QString beklenen = cekirdek::kimlik::ikifa_kodu_uret(hesap.ikifa_anahtari);
        if (beklenen.isEmpty() || kod != beklenen)
            return VelonCevap::html(doldur(sablon, {{QStringLiteral("HATA"), hata_kutusu(QStringLiteral("Doğrulama kodu hatalı."))}}, GIRIS));
        adim = GirisAdimi::Urun;
        return sonraki();
    }

    if (yol == QLatin1String("/VELONSSO/main.erp")) {
        // Viewing the page does not spend the token, so it can be loaded again with the same one
        // until ssoGiris.do takes it.
        if (adim != GirisAdimi::Urun || jeton.isEmpty()) return VelonCevap::yonlendir(giris_url());
        return VelonCevap::html(doldur(kaynak_oku(QStringLiteral("urun.html")),
                                       {{QStringLiteral("SSO_ADRESI"), SahteVelon::h(uygulama_adresi() + QStringLiteral("/Velon/ssoGiris.do"))},
                                        {QStringLiteral("TOKEN"), SahteVelon::h(jeton)}},
                                       GIRIS));
    }
    return VelonCevap::html(QStringLiteral("<html><body>Sayfa bulunamadı.</body></html>"), 404);
}

VelonCevap SahteVelon::Ic::uygulama_isle(const VelonIstek& istek) {
    const QString onek = QStringLiteral("/Velon/");
    if (!istek.yol.startsWith(onek)) {
        if (istek.yol == QLatin1String("/") || istek.yol == QLatin1String("/Velon"))
            return VelonCevap::yonlendir(uygulama_adresi() + QStringLiteral("/Velon/main.do"));
        return VelonCevap::html(QStringLiteral("<html><body>Sayfa bulunamadı.</body></html>"), 404);
    }
    // The bare screen name without the query, so /Velon/menu.do gives menu.do. Refusals and
    // screens are both keyed by this form.
    const QString ad = istek.yol.mid(onek.size());

    // Stands before the session check, because this step is what revives a session that has ended.
    if (ad == QLatin1String("ssoGiris.do")) {
        // The last sign-on step: a one-time token from the product page opens the session.
        const QString t = istek.alan(QStringLiteral("token"));
        // The test for an empty token is needed: once spent, jeton is empty too, and a request
        // without a token would otherwise compare as equal.
        if (t.isEmpty() || t != jeton || adim != GirisAdimi::Urun) return VelonCevap::yonlendir(giris_url());
        jeton.clear();
        adim = GirisAdimi::Yok;
        // A completed sign-on overrides whatever session state a test had scripted, along with its
        // pause.
        oturum = VelonOturumu::Acik;
        askida_sn = 0;
        // When stuck, the page is served without the script that moves on to main.do. The session
        // is open all the same, so a direct visit to main.do works.
        const QString devam = sso_takili ? QString() : QStringLiteral("setTimeout(function () { location.replace('main.do'); }, 400);");
        return VelonCevap::html(doldur(kaynak_oku(QStringLiteral("sso.html")), {{QStringLiteral("DEVAM"), devam}}, UYGULAMA));
    }

    // The ended states answer at once and run no handler. Askida only notes a pause and goes on,
    // so the handler's effects on the state happen immediately and just the answer is late.
    int gecikme = 0;
    switch (oturum) {
    case VelonOturumu::Acik: break;
    case VelonOturumu::GirisSayfasi: return VelonCevap::yonlendir(giris_url());
    case VelonOturumu::HataSayfasi:
        return hata_sayfasi(QStringLiteral("Oturumunuz sona ermiştir. Lütfen tekrar giriş yapınız."));
    case VelonOturumu::Hata500:
        return VelonCevap::html(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Velon</title></head>"
                                               "<body>Sunucuda beklenmeyen bir hata oluştu.</body></html>"),
                                500);
    case VelonOturumu::Askida: gecikme = askida_sn * 1000; break;
    }

    VelonCevap c;
    // A refusal goes before the screen, so the handler does not run and leaves no trace in the
    // state.
    if (yetkisiz.contains(ad)) {
        c = hata_sayfasi(yetkisiz.value(ad));
    } else if (ekranlar.contains(ad)) {
        // Taken as a copy, so that the running handler and its template outlive a handler that
        // replaces its own entry through ekran_ekle.
        const Ekran e = ekranlar.value(ad);
        c = e.isleyici(*site, istek, e.sablon);
    } else {
        c = hata_sayfasi(QStringLiteral("İstenen sayfa bulunamadı."), 404);
    }
    // The longer pause wins and the two are not added: a screen's 500 ms under a session pause of
    // 2 s gives 2000 ms.
    c.gecikme_ms = qMax(c.gecikme_ms, gecikme);
    return c;
}

// Called once, from the constructor. Templates are read at registration, not per request, and the
// handlers look at the script each time they run, so later changes by a test show up without
// registering again.
void SahteVelon::Ic::yerlesik_ekranlar() {
    auto ekle = [this](const QString& yol, const QString& kaynak, VelonEkranIsleyici f) {
        ekranlar.insert(yol, {kaynak_oku(kaynak), std::move(f)});
    };
    // Captured as a bare pointer. The handlers are stored in the object it points to, so they do
    // not outlive it.
    Ic* ic = this;

    ekle(QStringLiteral("main.do"), QStringLiteral("cerceve.html"),
         [](SahteVelon& s, const VelonIstek&, const QString& sablon) { return VelonCevap::html(s.sayfa(sablon)); });

    ekle(QStringLiteral("ustBilgi.do"), QStringLiteral("ust_bilgi.html"), [ic](SahteVelon& s, const VelonIstek&, const QString& sablon) {
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("KULLANICI"), SahteVelon::h(ic->hesap.kullanici)}}));
    });

    ekle(QStringLiteral("oturum.do"), QStringLiteral("oturum.html"),
         [](SahteVelon& s, const VelonIstek&, const QString& sablon) { return VelonCevap::html(s.sayfa(sablon)); });

    ekle(QStringLiteral("menu.do"), QStringLiteral("menu.html"), [ic](SahteVelon& s, const VelonIstek&, const QString& sablon) {
        QJsonArray l;
        // Labels go out as JSON without HTML escaping, so the page receives their tags and
        // entities as written in the script.
        for (const auto& k : ic->menu) l.append(QJsonArray{k.etiket, k.adres});
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("MENU_JSON"), js(l)}}));
    });

    // The home page of the content frame: the banner, the account hints, the customer list.
    ekle(QStringLiteral("musteriBilgileri.do"), QStringLiteral("ana.html"), [ic](SahteVelon& s, const VelonIstek&, const QString& sablon) {
        // Company and period may be missing, in which case the fields below are blank. The tax
        // number gives way to the identity number when it is empty.
        const VelonMusteri* m = ic->calisilan();
        const VelonDonem* d = ic->donem();
        QString secenekler;
        for (const auto& x : ic->musteriler) secenekler += secenek(x.sirket_id, x.kisa_ad, x.sirket_id == ic->sirket_id);
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("KISA_AD"), SahteVelon::h(m ? m->kisa_ad : QString())},
                                                 {QStringLiteral("DONEM_METNI"), SahteVelon::h(d ? d->metin() : QString())},
                                                 {QStringLiteral("VERGI_NO"), SahteVelon::h(m ? (m->vergi_no.isEmpty() ? m->tc : m->vergi_no) : QString())},
                                                 {QStringLiteral("UYE_NO"), SahteVelon::h(ic->hesap.uye_no)},
                                                 {QStringLiteral("KULLANICI"), SahteVelon::h(ic->hesap.kullanici)},
                                                 {QStringLiteral("MUSTERI_SECENEKLERI"), secenekler}}));
    });

    // The top bar: company and period boxes; with both ids it switches and reloads the frames.
    ekle(QStringLiteral("TopFrameAction.do"), QStringLiteral("ust_cubuk.html"), [ic](SahteVelon& s, const VelonIstek& istek, const QString& sablon) {
        // Stays empty when the bar is merely shown. Once filled, it makes the page reload the
        // other frames, and it marks the answer as a switch for the delay at the end.
        QString yenile;
        const QString yeni = istek.sorgu_degeri(QStringLiteral("SIRKET_ID"));
        if (!yeni.isEmpty() && ic->musteri(yeni)) {
            QString donem = istek.sorgu_degeri(QStringLiteral("DONEM_ID"));
            // Moving from 1001 to 1003 without a period passes on an empty one, and calisilan_ata
            // picks the last, 5005. Asking again for the current company keeps the period in use,
            // even an older one.
            if (donem.isEmpty()) {
                // Only the frames are reloaded (the session object's period): keep the period.
                donem = yeni == ic->sirket_id ? ic->donem_id : QString();
            }
            ic->calisilan_ata(yeni, donem);
            // Logged after the assignment, so the event names the period really chosen, which can
            // differ from the one asked for.
            s.olay_ekle(QStringLiteral("firma_degisti"), {{QStringLiteral("SIRKET_ID"), ic->sirket_id},
                                                         {QStringLiteral("DONEM_ID"), ic->donem_id}});
            // Each frame is reloaded in its own try block, so one that is missing does not stop
            // the rest. The changing time value makes every address new.
            yenile = QStringLiteral(
                         "top.document.title = %1;"
                         "var z = Date.now();"
                         "try { parent.frames['frm1'].location.replace('ustBilgi.do?time=' + z); } catch (e) {}"
                         "try { parent.frames['frm2'].location.replace('menu.do?time=' + z); } catch (e) {}"
                         "try { parent.frames['frm3'].location.replace('musteriBilgileri.do?time=' + z); } catch (e) {}"
                         "try { parent.frames['frm5'].location.replace('oturum.do?time=' + z); } catch (e) {}")
                         .arg(js(ic->baslik()));
            // The switch lasts until this bar and the four frames it reloads have loaded.
            if (!ic->gecis_suruyor()) ic->gecis_basla();
            // frm4 is this bar itself and the other four are those the script reloads. The set
            // must be filled before s.sayfa runs, since the page built there reports its load only
            // while a switch is under way. The time limit still counts from the bar's submission
            // if that was reported first.
            ic->gecis_cerceveleri = {QStringLiteral("frm1"), QStringLiteral("frm2"), QStringLiteral("frm3"), QStringLiteral("frm4"),
                                     QStringLiteral("frm5")};
        } else if (!yeni.isEmpty()) {
            ic->gecis = false;  // a company Velon does not know: nothing reloads
        }
        QString sirketler, donemler;
        // Periods of all companies, keyed by company id, beside the options of the current one, so
        // that the page has what it needs to refill the period box without another request.
        QJsonObject donem_json;
        for (const auto& m : ic->musteriler) {
            sirketler += secenek(m.sirket_id, m.kisa_ad, m.sirket_id == ic->sirket_id);
            QJsonArray l;
            for (const auto& d : m.donemler) {
                l.append(QJsonArray{d.donem_id, d.metin()});
                if (m.sirket_id == ic->sirket_id) donemler += secenek(d.donem_id, d.metin(), d.donem_id == ic->donem_id);
            }
            donem_json.insert(m.sirket_id, l);
        }
        const VelonDonem* d = ic->donem();
        VelonCevap c = VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("SIRKETLER"), sirketler},
                                                 {QStringLiteral("DONEMLER"), donemler},
                                                 {QStringLiteral("DONEM_JSON"), js(donem_json)},
                                                 {QStringLiteral("ACIK_YIL"), js(d ? d->yil() : QString())},
                                                 {QStringLiteral("FORM_ISLEVI"),
                                                  ic->form_islevi_yok ? QString() : QStringLiteral("var formSubmit = tamamla;")},
                                                 {QStringLiteral("YENILE"), yenile}}));
        // The state has already switched by now; just the bar's answer, and with it the reloading
        // of the frames, comes late. Showing the bar without a switch is not slowed down.
        if (!yenile.isEmpty()) c.gecikme_ms = ic->gecis_gecikmesi_ms;
        return c;
    });

    // The Excel import screen.
    ekle(QStringLiteral("excelVeriAktarimAction.do"), QStringLiteral("excel.html"), [ic](SahteVelon& s, const VelonIstek& istek, const QString& sablon) {
        // One address serves four requests: kes answers the cut as JSON, zaman_asimi ends the
        // session, yukle by POST reads the file, and anything else shows the empty screen.
        const QString islem = istek.sorgu_degeri(QStringLiteral("islem"));
        // A reference and not a copy, because the voucher counter below has to run on from one cut
        // to the next.
        VelonAktarim& a = ic->aktarim;
        if (islem == QLatin1String("kes")) {
            // The answer is the course of the cut; the page writes it step by step.
            const QStringList secili = istek.alan(QStringLiteral("fisler")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            QJsonArray adimlar;
            // Adds one step of the course: a pause, then a voucher's result if one is named, then
            // a line for the board if there is one. With kesim_panoya_yazmaz the line is held back
            // while the voucher's own result still arrives.
            auto adim = [&](const QString& fis, const QString& sinif, const QString& mesaj, const QString& pano,
                            const QString& velon_no = {}) {
                QJsonObject o{{QStringLiteral("ms"), a.kesim.aralik_ms}};
                if (!fis.isEmpty()) {
                    o.insert(QStringLiteral("fis"), fis);
                    o.insert(QStringLiteral("sinif"), sinif);
                    o.insert(QStringLiteral("mesaj"), mesaj);
                    if (!velon_no.isEmpty()) o.insert(QStringLiteral("velon_no"), velon_no);
                }
                if (!pano.isEmpty() && !a.kesim_panoya_yazmaz) o.insert(QStringLiteral("pano"), pano);
                adimlar.append(o);
            };
            const int n = int(secili.size());
            if (n == 0) {
                // A cut without any voucher still answers with one step, so the page has something
                // to show.
                adim({}, {}, {}, QStringLiteral("Kesilecek fiş seçilmedi."));
            } else {
                switch (a.kesim.tur) {
                case VelonKesim::Tur::Hepsi:
                case VelonKesim::Tur::Bazi:
                case VelonKesim::Tur::Takilma:
                case VelonKesim::Tur::OturumDuser: {
                    // Hepsi ignores the scripted count. For the others it is held between 0 and
                    // the number chosen: 7 to cut out of 5 gives 5, and a negative count gives 0.
                    const int k = a.kesim.tur == VelonKesim::Tur::Hepsi ? n : qBound(0, a.kesim.kesilen, n);
                    for (int i = 0; i < k; ++i) {
                        // Without a prefix a voucher keeps the number from the file. With prefix M
                        // and a counter at 7, the next two become M0007 and M0008; beyond 9999 the
                        // number simply grows longer. The counter is not set back between cuts.
                        const QString no = a.velon_no_oneki.isEmpty()
                                               ? secili[i]
                                               : a.velon_no_oneki + QStringLiteral("%1").arg(a.velon_no_ilk++, 4, 10, QLatin1Char('0'));
                        // Entered in the books while the answer is built, before the page has
                        // played a single step. A test can therefore read the full count while the
                        // screen still shows the first vouchers.
                        ic->kesilen_fisler << no;
                        adim(secili[i], QStringLiteral("success"), QStringLiteral("Fiş başarıyla kesildi."),
                             no + QStringLiteral(" numaralı fiş başarıyla kesildi"), no == secili[i] ? QString() : no);
                        if (i == 0 && a.kesim.parti_satiri)
                            adimlar.append(QJsonObject{{QStringLiteral("ms"), 0}, {QStringLiteral("pano"), QStringLiteral("1 adet fiş kesildi")}});
                    }
                    // A stalled cut ends here without a result for the rest and without a closing
                    // line.
                    if (a.kesim.tur == VelonKesim::Tur::Takilma) break;
                    if (a.kesim.tur == VelonKesim::Tur::OturumDuser) {
                        // The page goes away to the session-timeout page, as a voucher's pace later.
                        adimlar.append(QJsonObject{{QStringLiteral("ms"), a.kesim.aralik_ms}, {QStringLiteral("zaman_asimi"), true}});
                        break;
                    }
                    // Vouchers past the count get the error. For 3 chosen and 2 to cut under Bazi:
                    // two successes, one error, then the closing line with 2. Under Hepsi k equals
                    // n and the loop does not run.
                    for (int i = k; i < n; ++i) adim(secili[i], QStringLiteral("error"), a.kesim.hata_cumlesi, {});
                    adim({}, {}, {}, QStringLiteral("%1 adet fiş kesildi").arg(k));
                    break;
                }
                case VelonKesim::Tur::Red:
                    // The refused vouchers bring their message without a board line, so the
                    // closing line is the first and last one on the board.
                    for (const QString& f : secili) adim(f, QStringLiteral("error"), a.kesim.red_cumlesi, {});
                    adim({}, {}, {}, a.kesim.sifir_satiri ? QStringLiteral("0 adet fiş kesildi")
                                                          : QStringLiteral("%1 adet fiş kesilirken hata oluştu").arg(n));
                    break;
                // No step at all is added, so the page gets an empty course unless the board
                // settings below put something in.
                case VelonKesim::Tur::Sessiz: break;
                }
                // Velon clears its list once the cut has ended (a stalled cut never ends).
                if (a.liste_bosalir && a.kesim.tur != VelonKesim::Tur::Sessiz && a.kesim.tur != VelonKesim::Tur::Takilma &&
                    a.kesim.tur != VelonKesim::Tur::OturumDuser)
                    adimlar.append(QJsonObject{{QStringLiteral("ms"), a.kesim.aralik_ms}, {QStringLiteral("bosalt"), true}});
            }
            // The board written anew with the cut's first line (a refused cut's is its last), the
            // earlier lines below it.
            if (a.eski_ilk_satirdan_sonra && !adimlar.isEmpty()) {
                // Looks for the first step that writes to the board, or takes step 0 if none does.
                // This has to happen before the older lines are put in front below, or one of
                // those would be found instead.
                qsizetype i = 0;
                while (i < adimlar.size() && !adimlar.at(i).toObject().contains(QStringLiteral("pano"))) ++i;
                if (i == adimlar.size()) i = 0;
                QJsonObject ilk = adimlar.at(i).toObject();
                ilk.insert(QStringLiteral("yeniden"), QJsonArray::fromStringList(a.eski_pano));
                // at() gives a copy, so the changed step has to be written back.
                adimlar.replace(i, ilk);
            }
            // The earlier lines that 'Kapat' brings back come late, with the cut's first line.
            if (a.kapatinca_ms < 0)
                for (qsizetype i = a.kapatinca_gelen.size() - 1; i >= 0; --i)
                    adimlar.prepend(QJsonObject{{QStringLiteral("ms"), 0}, {QStringLiteral("pano"), a.kapatinca_gelen.at(i)}});
            // Put in front last of all, so it comes first in the course: the board must be visible
            // again before the earlier lines and the cut's own lines reach it.
            if (a.pano_gizlenir || a.kesim_panoya_yazmaz) {
                // The board comes back as the cut begins, with everything it held.
                adimlar.prepend(QJsonObject{{QStringLiteral("ms"), a.kesim.aralik_ms}, {QStringLiteral("goster"), true}});
            }
            return VelonCevap::json(QJsonDocument(QJsonObject{{QStringLiteral("adimlar"), adimlar}}).toJson(QJsonDocument::Compact));
        }
        if (islem == QLatin1String("zaman_asimi")) {
            // Velon's session-timeout page in place of the import screen; the session is gone.
            ic->oturum = VelonOturumu::HataSayfasi;
            // The session stays ended for later requests to the application until a new sign-on,
            // oturum_koy or sifirla. The page comes from another template than the one registered
            // for this screen.
            return VelonCevap::html(s.sayfa(SahteVelon::kaynak_sablon(QStringLiteral("zaman_asimi.html"))));
        }
        QStringList pano;
        QString fisler;
        if (islem == QLatin1String("yukle") && istek.yontem == QLatin1String("POST")) {
            const QStringList dosyada = istek.dosyalar.isEmpty() ? QStringList() : dosyanin_fisleri(istek.dosyalar.first().icerik);
            // A scripted count goes before the usual one, which is at most 50, and the next line
            // caps it at what the file holds. A file of 60 gives 50 by default, and a scripted 10
            // on a file of 3 gives 3.
            int n = a.ayristirilan >= 0 ? a.ayristirilan : int(qMin<qsizetype>(dosyada.size(), 50));
            n = int(qMin<qsizetype>(n, dosyada.size()));
            ic->son_fisler = dosyada.mid(0, n);
            // Earlier lines stay above the new ones, so a reader of the board has to tell this
            // upload's line from those already there.
            pano = a.eski_pano;
            pano.append(QStringLiteral("%1 adet fiş excel içinden %2.").arg(QString::number(n), a.fiil));
            // Depends on the size of the file, not on n, so it appears for 60 vouchers even if the
            // script sets another count.
            if (dosyada.size() > 50) pano.append(QStringLiteral("İlk 50 fiş aktarılmıştır."));
            // The board reports the upload as usual, but no voucher rows come with it.
            if (!a.liste_gelmez) {
                for (const QString& no : ic->son_fisler) {
                    QString sonuc;
                    // A voucher may arrive with a result already in its message area, before any
                    // cut. The others get an empty one.
                    if (a.on_sonuclar.contains(no)) {
                        const VelonFisSonucu& r = a.on_sonuclar.value(no);
                        sonuc = QStringLiteral("<span class=\"%1\">%2</span>").arg(SahteVelon::h(r.sinif), SahteVelon::h(r.mesaj));
                    }
                    fisler += QStringLiteral("<div class=\"fis-aktarim\"><input type=\"checkbox\" class=\"secim\"> "
                                             "Fiş No: <input type=\"text\" id=\"fisNo\" class=\"form_Metin_Table02\" value=\"%1\" readonly>"
                                             "<div class=\"message-div\">%2</div></div>")
                                  .arg(SahteVelon::h(no), sonuc);
                }
            }
        }
        // Used twice: filled for a board that comes with the page, and empty as a template for the
        // page's script, so both boards have the same structure.
        auto panel = [](const QString& satirlar) {
            return QStringLiteral("<div class=\"panel\" id=\"islemTakip\"><div class=\"baslik\">İşlem Takip</div>"
                                  "<div id=\"velon-board-inner\" class=\"velon-board-inner\">%1</div>"
                                  "<button type=\"button\" onclick=\"panoKapat()\">Kapat</button></div>")
                .arg(satirlar);
        };
        QString pano_html;
        for (const QString& p : pano) pano_html += QStringLiteral("<div>%1</div>").arg(SahteVelon::h(p));
        // Without lines the page holds no board at all. The template and the late lines go through
        // js_ascii, so a search of the page source for their Turkish words does not find them in
        // the script.
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("PANO_PANELI"), pano.isEmpty() ? QString() : panel(pano_html)},
                                                 {QStringLiteral("PANO_SABLONU"), js_ascii(panel(QString()))},
                                                 {QStringLiteral("PANO_GIZLENIR"), a.pano_gizlenir ? QStringLiteral("true") : QStringLiteral("false")},
                                                 {QStringLiteral("KAPATINCA"), js_ascii(QJsonArray::fromStringList(a.kapatinca_gelen))},
                                                 {QStringLiteral("KAPATINCA_MS"), QString::number(a.kapatinca_ms)},
                                                 {QStringLiteral("FISLER"), fisler}}));
    });

    // The five report screens.
    for (const RaporEkrani& r : rapor_ekranlari()) {
        // The screen's record is captured by value. The handler does two jobs: with islem=rapor it
        // answers with the file, otherwise it draws the form.
        ekle(r.yol, QStringLiteral("rapor.html"), [ic, r](SahteVelon& s, const VelonIstek& istek, const QString& sablon) {
            if (istek.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("rapor")) {
                // A scripted file goes before the requested report type, so the same answer comes
                // back whichever type was chosen.
                if (ic->raporlar.contains(r.yol)) {
                    const VelonRaporDosyasi d = ic->raporlar.value(r.yol);
                    // The error answer is a small page whose script calls panoHata in its parent,
                    // so the message shows up in the surrounding screen and no download starts.
                    if (!d.hata.isEmpty())
                        return VelonCevap::html(QStringLiteral("<html><body><script>parent.panoHata(%1);</script></body></html>").arg(js(d.hata)));
                    return VelonCevap::indirme(d.ad, d.icerik);
                }
                // With no scripted file the type decides: PDF gives a tiny PDF, EXC an .xls except
                // on raporIFisDokum.do, and everything else, a missing type included, a small
                // workbook.
                const QString tur = istek.alan(QStringLiteral("REPORT_TYPE"));
                if (tur == QLatin1String("PDF"))
                    return VelonCevap::indirme(QStringLiteral("rapor.pdf"), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"));
                if (tur == QLatin1String("EXC") && r.yol != QLatin1String("raporIFisDokum.do"))
                    return VelonCevap::indirme(QStringLiteral("rapor.xls"), QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
                return VelonCevap::indirme(QStringLiteral("rapor.xlsx"), varsayilan_xlsx(r.baslik));
            }
            // Rendering a marker on its own is a short way to the period's first and last day.
            // Both are empty strings when there is no period.
            const QString bas = s.sayfa(QStringLiteral("{{DONEM_BAS}}"));
            const QString bit = s.sayfa(QStringLiteral("{{DONEM_BIT}}"));
            const QList<QPair<QString, QString>> turler{{QStringLiteral("PDF"), QStringLiteral("PDF")},
                                                        {QStringLiteral("LIST"), QStringLiteral("Excel (liste)")},
                                                        {QStringLiteral("EXC"), QStringLiteral("Excel")}};
            QString f = QStringLiteral("<form name=\"%1\" id=\"%1\" onsubmit=\"return false;\">").arg(r.form);
            if (r.form == QLatin1String("raporKebirForm")) {
                f += rapor_turu_kutusu(turler);
                f += metin_alani(QStringLiteral("Hesap Kodu (ilk)"), QStringLiteral("HESAP_KODU_ILK"), {});
                f += metin_alani(QStringLiteral("Hesap Kodu (son)"), QStringLiteral("HESAP_KODU_SON"), {});
            } else if (r.form == QLatin1String("raporMizanDetayForm")) {
                f += rapor_turu_kutusu(turler);
                f += metin_alani(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("TARIH_ILK"), bas);
                f += metin_alani(QStringLiteral("Bitiş Tarihi"), QStringLiteral("TARIH_SON"), bit);
                f += metin_alani(QStringLiteral("Hesap Kodu (ilk)"), QStringLiteral("HESAP_KODU_ILK"), {});
                f += metin_alani(QStringLiteral("Hesap Kodu (son)"), QStringLiteral("HESAP_KODU_SON"), {});
            } else if (r.form == QLatin1String("raporMizanForm")) {
                f += rapor_turu_kutusu(turler);
                // The field names come from the script, so a test can rename the boxes or drop the
                // second one by an empty name.
                f += metin_alani(QStringLiteral("Başlangıç Tarihi"), ic->mizan_ilk, bas);
                if (!ic->mizan_son.isEmpty()) f += metin_alani(QStringLiteral("Bitiş Tarihi"), ic->mizan_son, bit);
                f += metin_alani(QStringLiteral("Hesap Kodu (ilk)"), QStringLiteral("HESAP_KODU_ILK"), {});
                f += metin_alani(QStringLiteral("Hesap Kodu (son)"), QStringLiteral("HESAP_KODU_SON"), {});
                f += QStringLiteral("<div class=\"yeni-rapor-paremetreleri\"><div class=\"alan\"><label>Fiş Tipi</label>"
                                    "<input type=\"hidden\" id=\"fis_tipi\" name=\"fis_tipi\" value=\"Tümü\">");
                const QStringList adlar{QStringLiteral("Açılış"), QStringLiteral("Tahsil"), QStringLiteral("Tediye"),
                                        QStringLiteral("Mahsup"), QStringLiteral("Kapanış")};
                // The five boxes start checked, in line with the hidden field's "Tümü". Their
                // values are the positions 0 to 4, not the labels.
                for (int i = 0; i < adlar.size(); ++i)
                    f += QStringLiteral("<label style=\"width:auto\"><input type=\"checkbox\" id=\"_ms__opt_fis_tipi_%1\" value=\"%1\" "
                                        "checked onchange=\"fisTipiYaz()\"> %2</label> ")
                             .arg(i)
                             .arg(adlar[i]);
                f += QStringLiteral("</div></div>");
            } else if (r.form == QLatin1String("REPFORM")) {
                f += rapor_turu_kutusu(turler);
                // The dates exist twice: in hidden fields and in the visible boxes below. A box
                // passes the name of its hidden twin to ikizYaz on change, so a value set without
                // a change event does not trigger the copy.
                f += QStringLiteral("<input type=\"hidden\" name=\"P_FIS_TARIHI_ILK\" value=\"%1\">"
                                    "<input type=\"hidden\" name=\"P_FIS_TARIHI_SON\" value=\"%2\">")
                         .arg(bas, bit);
                f += metin_alani(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("tarih_bas"), bas,
                                 QStringLiteral(" onchange=\"ikizYaz(this, 'P_FIS_TARIHI_ILK')\""));
                f += metin_alani(QStringLiteral("Bitiş Tarihi"), QStringLiteral("tarih_bit"), bit,
                                 QStringLiteral(" onchange=\"ikizYaz(this, 'P_FIS_TARIHI_SON')\""));
            } else {
                f += QStringLiteral("<div class=\"alan\"><label>Fiş Türü</label><select name=\"FIS_TURU\" id=\"FIS_TURU\">%1%2%3</select></div>")
                         .arg(secenek({}, QStringLiteral("Seçiniz"), true), secenek(QStringLiteral("G"), QStringLiteral("Gelir"), false),
                              secenek(QStringLiteral("C"), QStringLiteral("Gider"), false));
                // This screen has its own type list: XLSX takes the place of LIST.
                f += rapor_turu_kutusu({{QStringLiteral("PDF"), QStringLiteral("PDF")},
                                        {QStringLiteral("XLSX"), QStringLiteral("Excel")},
                                        {QStringLiteral("EXC"), QStringLiteral("Excel 97")}});
                f += metin_alani(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("TARIH_ILK"), bas);
                f += metin_alani(QStringLiteral("Bitiş Tarihi"), QStringLiteral("TARIH_SON"), bit);
            }
            f += rapor_dugmesi(r.form) + QStringLiteral("</form>");
            return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("EKRAN_BASLIGI"), SahteVelon::h(r.baslik)},
                                                     {QStringLiteral("FORMLAR"), f}}));
        });
    }

    // The chart import screen.
    ekle(QStringLiteral("hesapPlaniAktarimAction.do"), QStringLiteral("hesap_aktar.html"), [ic](SahteVelon& s, const VelonIstek& istek, const QString& sablon) {
        const VelonHesapAktarimi& h = ic->hesap_aktarimi;
        // Both the parameter and the method must fit. A GET with islem=yukle draws the plain
        // screen and imports nothing.
        const bool yukleme = istek.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("yukle") &&
                             istek.yontem == QLatin1String("POST");
        QStringList satirlar;
        if (yukleme) {
            int n = 0;
            if (!istek.dosyalar.isEmpty()) {
                const QList<QByteArray> l = istek.dosyalar.first().icerik.split('\n');
                // Counting starts after the heading line and skips blank ones. A heading,
                // 100;KASA, a blank line, 120;ALICI and a final line break split into five pieces
                // and count as 2.
                for (int i = 1; i < l.size(); ++i)
                    if (!l[i].trimmed().isEmpty()) ++n;
            }
            satirlar = h.satirlar.isEmpty() ? QStringList{QStringLiteral("%1 hesap başarıyla aktarıldı.").arg(n), QStringLiteral("0 adet hata")}
                                            : h.satirlar;
            // Checked before the kind of answer, so a dropped session wins over Sessiz and Uyari.
            // From here on the application's screens lead to the login page.
            if (h.oturum_duser) {
                ic->oturum = VelonOturumu::GirisSayfasi;
                return VelonCevap::yonlendir(ic->giris_url());
            }
            if (h.cevap == VelonHesapAktarimi::Cevap::Sessiz) {
                // An hour's wait stands for no answer. It is an ordinary delayed answer, so it
                // goes away when the client leaves or the listener is deleted.
                VelonCevap c = VelonCevap::html(QString());
                c.gecikme_ms = 3600 * 1000;
                return c;
            }
            if (h.cevap == VelonHesapAktarimi::Cevap::Uyari) {
                VelonCevap c;
                c.icerik_turu = "text/plain; charset=utf-8";
                // Sent as bare text with one message per line, and so without HTML escaping.
                c.govde = satirlar.join(QLatin1Char('\n')).toUtf8();
                return c;
            }
        }
        QString cevap;
        for (const QString& l : satirlar) cevap += QStringLiteral("<div>%1</div>").arg(SahteVelon::h(l));
        if (!cevap.isEmpty()) cevap = QStringLiteral("<div class=\"panel\">%1</div>").arg(cevap);
        QString ayrac;
        if (!h.ayrac_kutusu_yok) {
            // When the box is to spring back, its onchange sets the scripted separator again. The
            // value is made a JavaScript literal first and then escaped for HTML, because the
            // literal's quotes would otherwise end the attribute.
            ayrac = QStringLiteral("<div class=\"alan\"><label>Ayraç</label><select id=\"AYRAC\" name=\"AYRAC\"%1>")
                        .arg(h.ayrac_geri_doner ? QStringLiteral(" onchange=\"this.value=%1\"").arg(SahteVelon::h(js(h.ayrac)))
                                                : QString());
            // The scripted separator comes first and the usual three follow unless already there:
            // a semicolon gives three entries, a vertical bar gives four.
            QStringList l{h.ayrac};
            for (const QString& a : {QStringLiteral(";"), QStringLiteral(","), QStringLiteral("TAB")})
                if (!l.contains(a)) l.append(a);
            for (const QString& a : l) ayrac += secenek(a, a, a == h.ayrac);
            ayrac += QStringLiteral("</select></div>");
        }
        const QString kip = h.cevap == VelonHesapAktarimi::Cevap::Sayfa ? QStringLiteral("sayfa") : QStringLiteral("arka");
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("CEVAP"), cevap},
                                                 {QStringLiteral("AYRAC"), ayrac},
                                                 {QStringLiteral("KIP"), js(kip)}}));
    });

    // The customer list with its year and class filter.
    ekle(QStringLiteral("listSirketAction.do"), QStringLiteral("musteri_listesi.html"), [ic](SahteVelon& s, const VelonIstek& istek, const QString& sablon) {
        const VelonMusteriListesi& ml = ic->musteri_listesi;
        // With filtreyi_yok_say the parameters are treated as not sent, so every customer is
        // listed.
        const QString yil = ml.filtreyi_yok_say ? QString() : istek.sorgu_degeri(QStringLiteral("yil"));
        const QString sinif = ml.filtreyi_yok_say ? QString() : istek.sorgu_degeri(QStringLiteral("sinif"));
        QStringList yillar;
        for (const auto& m : ic->musteriler)
            for (const auto& d : m.donemler)
                if (!yillar.contains(d.yil())) yillar.append(d.yil());
        // A requested year that no period has still gets an entry, so the box can show what was
        // asked although the list is empty.
        if (!yil.isEmpty() && !yillar.contains(yil)) yillar.append(yil);
        std::sort(yillar.begin(), yillar.end(), std::greater<QString>());
        // What the boxes show can be scripted apart from what the rows are filtered by: the loop
        // below uses yil and sinif, not these two.
        const QString yil_kutusu = ml.gosterilen_yil.value_or(yil);
        const QString sinif_kutusu = ml.gosterilen_sinif.value_or(sinif);
        if (!yil_kutusu.isEmpty() && !yillar.contains(yil_kutusu)) yillar.append(yil_kutusu);
        // Sorted again because a scripted year may have been added at the end. Comparing as text
        // puts the newest first as long as the years have the same number of digits.
        std::sort(yillar.begin(), yillar.end(), std::greater<QString>());
        QString yil_html = secenek({}, QStringLiteral("Tümü"), yil_kutusu.isEmpty());
        for (const QString& y : yillar) yil_html += secenek(y, y, y == yil_kutusu);
        QString sinif_html = secenek({}, QStringLiteral("Tümü"), sinif_kutusu.isEmpty());
        for (const auto& [k, a] : siniflar()) sinif_html += secenek(k, a, k == sinif_kutusu);
        const QString durumlar = secenek({}, QStringLiteral("Tümü"), true) + secenek(QStringLiteral("1"), QStringLiteral("Aktif"), false) +
                                 secenek(QStringLiteral("0"), QStringLiteral("Pasif"), false);
        const QStringList basliklar{QStringLiteral("Kısa Ad"),       QStringLiteral("Uzun Ad"),  QStringLiteral("Vergi Dairesi"),
                                    QStringLiteral("Vergi No"),      QStringLiteral("TC Kimlik No"), QStringLiteral("Açıklama"),
                                    QStringLiteral("Kuruluş Tarihi"), QStringLiteral("Kapanış Tarihi")};
        QString bas = QStringLiteral("<tr><th>Seç</th>");
        // Puts the eight headings into a single cell, while the rows below keep one cell per
        // value, so columns can no longer be matched by counting heading cells.
        if (ml.basliklar_tek_hucrede) {
            QStringList l;
            for (const QString& b : basliklar) l.append(SahteVelon::h(b));
            bas += QStringLiteral("<th>%1</th>").arg(l.join(QStringLiteral("<br>")));
        } else {
            for (const QString& b : basliklar) bas += QStringLiteral("<th>%1</th>").arg(SahteVelon::h(b));
        }
        bas += QStringLiteral("</tr>");
        QString satirlar;
        for (const auto& m : ic->musteriler) {
            // Both filters must hold. With the default customers, class 3 leaves only ÇAĞRI, and a
            // year keeps a customer if at least one of its periods falls in it.
            if (!sinif.isEmpty() && m.sinif != sinif) continue;
            if (!yil.isEmpty()) {
                bool var = false;
                for (const auto& d : m.donemler) var = var || d.yil() == yil;
                if (!var) continue;
            }
            // A double click is only reported as an event with the company's id; no other page
            // opens.
            QString r = QStringLiteral("<tr ondblclick=\"velonOlay('musteri_duzenle', {sirket_id: '%1'})\">"
                                       "<td><input type=\"checkbox\" name=\"sirket_id\" value=\"%1\"></td>")
                            .arg(SahteVelon::h(m.sirket_id));
            // The order has to follow the heading list above. Empty values still get a cell, which
            // keeps the columns aligned.
            for (const QString& v : {m.kisa_ad, m.uzun_ad, m.vergi_dairesi, m.vergi_no, m.tc, m.aciklama, m.kurulus, m.kapanis})
                r += QStringLiteral("<td>%1</td>").arg(SahteVelon::h(v));
            satirlar += r + QStringLiteral("</tr>");
        }
        // The filter first reports its values as an event and then loads the list again with them
        // in the address. With gonder_yok the page comes without the function, and a call to it
        // fails.
        const QString gonder = ml.gonder_yok ? QString() : QStringLiteral(
            "function gonder(t) {"
            " var y = document.getElementById('YIL').value, s = document.getElementById('SINIF').value;"
            " var d = document.getElementById('DURUM') ? document.getElementById('DURUM').value : '';"
            " velonOlay('filtre', {yil: y, sinif: s, durum: d, tur: t});"
            " location.href = 'listSirketAction.do?mid=' + encodeURIComponent(MID) + '&time=' + Date.now() + '&yil=' +"
            " encodeURIComponent(y) + '&durum=' + encodeURIComponent(d) + '&sinif=' + encodeURIComponent(s) + '&edefter=';"
            "}");
        return VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("YILLAR"), yil_html},
                                                 {QStringLiteral("SINIFLAR"), sinif_html},
                                                 {QStringLiteral("DURUMLAR"), durumlar},
                                                 {QStringLiteral("BASLIKLAR"), bas},
                                                 {QStringLiteral("SATIRLAR"), satirlar},
                                                 {QStringLiteral("MID"), js(istek.sorgu_degeri(QStringLiteral("mid")))},
                                                 {QStringLiteral("GONDER"), gonder}}));
    });
}

// The state keeps a pointer back to this object, which the handlers receive as a reference, so the
// object must stay where it was built. No thread or port is in use until baslat.
SahteVelon::SahteVelon() : ic_(std::make_unique<Ic>()) {
    ic_->site = this;
    ic_->yerlesik_ekranlar();
    ic_->varsayilana_don();
}

// The thread has to be stopped before the state goes, because destroying a QThread that still runs
// aborts the program.
SahteVelon::~SahteVelon() { durdur(); }

bool SahteVelon::baslat() {
    Ic* ic = ic_.get();
    // A second call changes nothing and reports whether both listeners exist.
    if (ic->thread.isRunning()) return ic->giris && ic->uygulama;
    ic->thread.setObjectName(QStringLiteral("sahte_velon"));
    ic->thread.start();
    // Created in the calling thread and moved over before use, since only an object's current
    // thread may hand it to another.
    ic->baglam = new QObject();
    ic->baglam->moveToThread(&ic->thread);
    bool tamam = false;
    // The sockets must be made in the thread that will serve them. The call blocks until the
    // function is done, which keeps the reference to tamam valid and the ports set when it
    // returns.
    QMetaObject::invokeMethod(ic->baglam, [ic, &tamam] {
        ic->giris = new VelonSunucusu(ic, GIRIS);
        ic->uygulama = new VelonSunucusu(ic, UYGULAMA);
        // Port 0 lets the system choose a free one, so several instances can run side by side.
        // listen returns 0 on failure.
        ic->giris_portu = ic->giris->listen(QHostAddress::LocalHost, 0);
        ic->uygulama_portu = ic->uygulama->listen(QHostAddress::LocalHost, 0);
        tamam = ic->giris_portu != 0 && ic->uygulama_portu != 0;
    }, Qt::BlockingQueuedConnection);
    // If just one listener could be opened, both are taken down again and the thread ends, so
    // baslat can be tried anew.
    if (!tamam) durdur();
    return tamam;
}

// Does nothing when the site is not running, so it can be called twice. It takes no lock, and the
// caller must not hold one: a request waiting for the lock would keep the worker thread busy while
// this call waits for that thread.
void SahteVelon::durdur() {
    Ic* ic = ic_.get();
    if (!ic->thread.isRunning()) return;
    // The listeners own sockets and timers of the worker thread and so have to be deleted there.
    // Delayed answers that have not gone out are dropped with them.
    QMetaObject::invokeMethod(ic->baglam, [ic] {
        delete ic->giris;
        delete ic->uygulama;
        ic->giris = ic->uygulama = nullptr;
        delete ic->baglam;
        ic->baglam = nullptr;
    }, Qt::BlockingQueuedConnection);
    // Ends the event loop, then waits until the thread is really finished, so that no code of the
    // site runs after the return.
    ic->thread.quit();
    ic->thread.wait();
}

QString SahteVelon::giris_adresi() const { return ic_->giris_adresi(); }
QString SahteVelon::uygulama_adresi() const { return ic_->uygulama_adresi(); }
QString SahteVelon::giris_url() const { return ic_->giris_url(); }
// The starting point for a browser: while the session is open it shows the frames, and after a
// scripted end it leads to the login or error page.
QString SahteVelon::uygulama_url() const { return ic_->uygulama_adresi() + QStringLiteral("/Velon/main.do"); }

QProcessEnvironment SahteVelon::ortam(const QProcessEnvironment& taban) const {
    QProcessEnvironment o = taban;
    // Both addresses go into one variable, sign-on first, with a space between. They hold the
    // ports of the moment, so the environment is to be built after baslat.
    o.insert(QStringLiteral("KALEMTO_VELON_ADRESI"), giris_adresi() + QLatin1Char(' ') + uygulama_adresi());
    return o;
}

// Listeners, ports and added screens survive, so one running site can serve many tests in turn.
void SahteVelon::sifirla() {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->varsayilana_don();
}

void SahteVelon::hesap_koy(const VelonHesap& h) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->hesap = h;
}

VelonHesap SahteVelon::hesap() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->hesap;
}

void SahteVelon::musteriler_koy(const QList<VelonMusteri>& m) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->musteriler = m;
    // If the company worked on is in the new list, both ids stay as they are. Otherwise the first
    // customer is taken with its last period, and an empty list leaves both ids empty.
    if (!ic_->calisilan()) ic_->calisilan_ata(m.isEmpty() ? QString() : m.first().sirket_id, {});
}

QList<VelonMusteri> SahteVelon::musteriler() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->musteriler;
}

void SahteVelon::calisilan_koy(const QString& sirket_id, const QString& donem_id) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->calisilan_ata(sirket_id, donem_id);
}

QString SahteVelon::calisilan_sirket() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->sirket_id;
}

QString SahteVelon::calisilan_donem() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->donem_id;
}

QString SahteVelon::pencere_basligi() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->baslik();
}

void SahteVelon::menu_koy(const QList<VelonMenuKaydi>& m) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // Replaces the whole menu, records of added screens included; those come back with the next
    // sifirla.
    ic_->menu = m;
}

QList<VelonMenuKaydi> SahteVelon::menu() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->menu;
}

void SahteVelon::menu_ekle(const VelonMenuKaydi& kayit) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // Lasts until the next sifirla, unlike a record given to ekran_ekle, which is put back after
    // it.
    ic_->menu.append(kayit);
}

int SahteVelon::menu_cikar(const QString& adres_parcasi) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // Matches any part of the address and returns how many records went. With the default menu,
    // raporMizanHazirla.do removes 2: the direct link and the script call that contains the name.
    return int(ic_->menu.removeIf([&](const VelonMenuKaydi& m) { return m.adres.contains(adres_parcasi); }));
}

QString SahteVelon::varsayilan_yetki_cumlesi() {
    return QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır. Lütfen sistem yöneticinize başvurunuz.");
}

void SahteVelon::yetki_yok(const QString& yol, const QString& cumle) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // The key is the name after /Velon/, without a query. Calling again for the same screen
    // replaces the sentence, and an empty one gives the default.
    ic_->yetkisiz.insert(yol, cumle.isEmpty() ? varsayilan_yetki_cumlesi() : cumle);
}

// Takes effect from the next request to the application; the sign-on pages do not look at it. The
// seconds matter only with Askida, and a completed sign-on puts the state back to Acik.
void SahteVelon::oturum_koy(VelonOturumu o, int askida_sn) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->oturum = o;
    ic_->askida_sn = askida_sn;
}

VelonOturumu SahteVelon::oturum() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->oturum;
}

void SahteVelon::sso_takili(bool takili) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->sso_takili = takili;
}

void SahteVelon::gecis_gecikmesi_koy(int ms) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->gecis_gecikmesi_ms = ms;
}

bool SahteVelon::gecis_suruyor() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->gecis_suruyor();
}

void SahteVelon::form_islevi_yok(bool yok) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->form_islevi_yok = yok;
}

void SahteVelon::aktarim_koy(const VelonAktarim& a) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // Replaces the voucher counter along with the rest of the script, while the vouchers already
    // cut stay in the books.
    ic_->aktarim = a;
}

void SahteVelon::rapor_koy(const QString& yol, const VelonRaporDosyasi& d) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->raporlar.insert(yol, d);
}

void SahteVelon::mizan_tarih_adlari(const QString& ilk, const QString& son) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->mizan_ilk = ilk;
    ic_->mizan_son = son;
}

void SahteVelon::hesap_aktarimi_koy(const VelonHesapAktarimi& h) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->hesap_aktarimi = h;
}

void SahteVelon::musteri_listesi_koy(const VelonMusteriListesi& m) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->musteri_listesi = m;
}

// Registers a screen or replaces the one of the same name, built-in ones included. The template is
// the text itself, not a resource name. The handler runs in the worker thread with the lock held,
// so it must not wait for another thread that calls this object. An empty label leaves the menu as
// it is.
void SahteVelon::ekran_ekle(const QString& yol, const QString& sablon, VelonEkranIsleyici isleyici,
                            const VelonMenuKaydi& menu_kaydi) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->ekranlar.insert(yol, {sablon, std::move(isleyici)});
    if (!menu_kaydi.etiket.isEmpty()) {
        // Kept in a second list too, since the menu proper is rebuilt by a reset.
        ic_->ek_menu.append(menu_kaydi);
        ic_->menu.append(menu_kaydi);
    }
}

QString SahteVelon::kaynak_sablon(const QString& ad) { return kaynak_oku(ad); }

// Meant for screen handlers and always fills the page as one of the application. Values go in as
// given, so text has to pass through h or js first.
QString SahteVelon::sayfa(const QString& sablon, const QMap<QString, QString>& degerler) const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->doldur(sablon, degerler, UYGULAMA);
}

QString SahteVelon::h(const QString& metin) { return metin.toHtmlEscaped(); }

void SahteVelon::olay_ekle(const QString& tur, const QMap<QString, QString>& ayrinti) {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    // Events added from here are marked as the application's; those sent by a page carry the
    // listener they came through.
    ic_->olaylar.append({tur, ayrinti, UYGULAMA});
}

// Gives a copy taken under the lock, so the test can go through it while further requests arrive.
// The other list getters do the same.
QList<VelonIstek> SahteVelon::istekler() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->istekler;
}

// The path needs only to contain the text, and an empty host name means both listeners. Searching
// for main would find both main.do and main.erp.
QList<VelonIstek> SahteVelon::istekler(const QString& yol_parcasi, const QString& konak) const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    QList<VelonIstek> l;
    for (const auto& i : ic_->istekler)
        if (i.yol.contains(yol_parcasi) && (konak.isEmpty() || i.konak == konak)) l.append(i);
    return l;
}

int SahteVelon::istek_sayisi(const QString& yol_parcasi) const { return int(istekler(yol_parcasi).size()); }

QList<VelonOlay> SahteVelon::olaylar() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->olaylar;
}

// The kind has to match exactly, unlike the path search above: firma_degistir, sent by the bar,
// and firma_degisti, logged by the switch, are counted apart.
QList<VelonOlay> SahteVelon::olaylar(const QString& tur) const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    QList<VelonOlay> l;
    for (const auto& o : ic_->olaylar)
        if (o.tur == tur) l.append(o);
    return l;
}

int SahteVelon::olay_sayisi(const QString& tur) const { return int(olaylar(tur).size()); }

QStringList SahteVelon::kesilen_fisler() const {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    return ic_->kesilen_fisler;
}

// Empties the two logs and nothing else. The script, the session and the list of cut vouchers
// stay, so a test can count afresh from the middle of a run.
void SahteVelon::kayitlari_temizle() {
    std::lock_guard<std::recursive_mutex> k(ic_->kilit);
    ic_->istekler.clear();
    ic_->olaylar.clear();
}

} // namespace destek
