#include "Velon_Gonder/fis_gonder.h"

#include "Altyapi/xlsx_okuyucu.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace velon_robot {

namespace {

// A phrase of the board as a pattern that takes dotted and dotless i, ş or s, ç or c, ğ or g,
// ü or u, ö or o in either case (Velon writes its sentences both ways).
QString gevsek(const QString& ifade) {
    static const QList<QPair<QString, QString>> siniflar{
        {QStringLiteral("ıiİI"), QStringLiteral("[ıiİI]")}, {QStringLiteral("şsŞS"), QStringLiteral("[şsŞS]")},
        {QStringLiteral("çcÇC"), QStringLiteral("[çcÇC]")}, {QStringLiteral("ğgĞG"), QStringLiteral("[ğgĞG]")},
        {QStringLiteral("üuÜU"), QStringLiteral("[üuÜU]")}, {QStringLiteral("öoÖO"), QStringLiteral("[öoÖO]")}};
    QString d;
    for (const QChar c : ifade) {
        if (c == QLatin1Char(' ')) {
            d += QStringLiteral("\\s+");
            continue;
        }
        QString parca = QRegularExpression::escape(QString(c));
        for (const auto& [harfler, sinif] : siniflar)
            if (harfler.contains(c)) parca = sinif;
        d += parca;
    }
    return d;
}

QRegularExpression desen(const QString& on, const QString& ifade, const QString& son = {}) {
    return QRegularExpression(on + gevsek(ifade) + son,
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& AYRISTIRMA() {
    // "ayrışıtırıldı" and "ayrıştırıldı"
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş excel içinden ayrış"),
                                              QStringLiteral("(?:[ıiİI])?") + gevsek(QStringLiteral("tırıldı")));
    return r;
}
const QRegularExpression& FIS_KESILDI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\S+)\\s+"), QStringLiteral("numaralı fiş başarıyla kesildi"));
    return r;
}
const QRegularExpression& KESIM_BITTI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş kesildi"));
    return r;
}
const QRegularExpression& KESIM_HATASI() {
    static const QRegularExpression r = desen(QStringLiteral("(\\d+)\\s*"), QStringLiteral("adet fiş kesilirken hata"));
    return r;
}

QStringList temiz(const QStringList& l) {
    QStringList t;
    for (const QString& s : l)
        if (!s.trimmed().isEmpty()) t << s.trimmed();
    return t;
}

} // namespace

std::optional<FisSayimi> xlsx_fis_sayisi(const QString& yol) {
    const auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap || kitap->sayfa_adlari().isEmpty()) return std::nullopt;
    const auto sayfa = kitap->sayfa(0);
    if (!sayfa) return std::nullopt;
    FisSayimi s;
    QSet<QString> gorulen;
    for (int i = 1; i < sayfa->satir_sayisi(); ++i) {
        const QString no = sayfa->hucre(i, 0).yazi().trimmed();
        if (no.isEmpty()) continue;
        if (const QString yil = fis_tarihi_yili(sayfa->hucre(i, 1)); !yil.isEmpty() && !s.yillar.contains(yil)) s.yillar << yil;
        if (gorulen.contains(no)) continue;
        gorulen.insert(no);
        s.numaralar << no;
    }
    s.sayi = int(s.numaralar.size());
    std::sort(s.yillar.begin(), s.yillar.end());
    return s;
}

QString fis_tarihi_yili(const altyapi::HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun().isValid() ? QString::number(h.gun().year()) : QString();
    static const QRegularExpression gun_ay_yil(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})(?:\\D|$)"));
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:\\D|$)"));
    const QString t = h.yazi();
    if (const QRegularExpressionMatch m = gun_ay_yil.match(t); m.hasMatch()) {
        const QDate g(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return g.isValid() ? m.captured(3) : QString();
    }
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch()) {
        const QDate g(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return g.isValid() ? m.captured(1) : QString();
    }
    return {};
}

int ayristirilan_sayi(const QString& metin) {
    const QRegularExpressionMatch m = AYRISTIRMA().match(metin);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList fis_nolarini_ayikla(const QString& metin) {
    QStringList l;
    for (auto it = FIS_KESILDI().globalMatch(metin); it.hasNext();) {
        const QString no = it.next().captured(1);
        if (!l.contains(no)) l << no;
    }
    return l;
}

KesimSayaci pano_kesim_sayaci(const QString& metin) {
    KesimSayaci k;
    for (auto it = FIS_KESILDI().globalMatch(metin); it.hasNext(); it.next()) ++k.fis_satiri;
    for (auto it = KESIM_BITTI().globalMatch(metin); it.hasNext();) k.bitis_sayilari << it.next().captured(1).toInt();
    k.bitis_satiri = int(k.bitis_sayilari.size());
    if (!k.bitis_sayilari.isEmpty()) k.son_bitis = k.bitis_sayilari.last();
    return k;
}

int pano_hata_sayaci(const QString& metin) {
    int n = 0;
    for (auto it = KESIM_HATASI().globalMatch(metin); it.hasNext(); it.next()) ++n;
    return n;
}

std::optional<int> tabandan_sonraki_kesim(const QString& metin, int taban) {
    const KesimSayaci k = pano_kesim_sayaci(metin);
    if (k.bitis_satiri <= taban) return std::nullopt;
    return k.son_bitis;
}

QStringList pano_cumleleri(const QString& metin) {
    QList<QPair<qsizetype, QString>> l;
    for (const QRegularExpression* r : {&AYRISTIRMA(), &FIS_KESILDI(), &KESIM_BITTI(), &KESIM_HATASI()})
        for (auto it = r->globalMatch(metin); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            l.append({m.capturedStart(), m.captured().simplified()});
        }
    std::stable_sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    QStringList c;
    for (const auto& [yer, cumle] : l) c << cumle;
    return c;
}

QString yeni_pano_metni(const QStringList& taban, const QStringList& simdi) {
    qsizetype ortak = 0;
    while (ortak < taban.size() && ortak < simdi.size() && taban.at(ortak) == simdi.at(ortak)) ++ortak;
    // The voucher cut lines the board held beyond that run, shown again elsewhere: each stands
    // for one line of the rest that reads the same.
    QHash<QString, int> eski;
    for (qsizetype i = ortak; i < taban.size(); ++i)
        if (FIS_KESILDI().match(taban.at(i)).hasMatch()) ++eski[taban.at(i)];
    QStringList yeni;
    for (qsizetype i = ortak; i < simdi.size(); ++i) {
        if (auto it = eski.find(simdi.at(i)); it != eski.end() && *it > 0) {
            --*it;
            continue;
        }
        yeni << simdi.at(i);
    }
    return yeni.join(QLatin1Char('\n'));
}

QStringList PanoKesimi::bu_yuklemenin(const QStringList& adlar) const {
    const QStringList t = temiz(adlar);
    const QSet<QString> ad(t.cbegin(), t.cend());
    QStringList l;
    for (const QString& no : nolar)
        if (ad.contains(no.trimmed())) l << no.trimmed();
    return l;
}

std::optional<int> PanoKesimi::sayi(const QStringList& adlar) const {
    const qsizetype n = bu_yuklemenin(adlar).size();
    return n > 0 ? std::optional<int>(int(n)) : std::nullopt;
}

PanoKesimi pano_kesimi(const QString& yeni_metin) {
    PanoKesimi p;
    p.sayac = pano_kesim_sayaci(yeni_metin);
    p.hata = pano_hata_sayaci(yeni_metin);
    p.nolar = fis_nolarini_ayikla(yeni_metin);
    return p;
}

PanoSonu pano_bu_kesimin_sonu(const QString& yeni_metin, const QStringList& adlar) {
    const QStringList t = temiz(adlar);
    const QSet<QString> ad(t.cbegin(), t.cend());
    PanoSonu s;
    bool bu_kesimin = false;
    for (const QString& cumle : yeni_metin.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = FIS_KESILDI().match(cumle); m.hasMatch()) {
            bu_kesimin = bu_kesimin || ad.contains(m.captured(1).trimmed());
            continue;
        }
        if (!bu_kesimin) continue;
        if (KESIM_BITTI().match(cumle).hasMatch()) s.bitti = true;
        if (KESIM_HATASI().match(cumle).hasMatch()) s.reddetti = true;
    }
    return s;
}

KesimSayisi kesim_sayisi(const std::optional<int>& liste, const std::optional<int>& pano) {
    if (!liste) {
        if (!pano) return {};
        return {std::nullopt,
                QStringLiteral("İşlem Takip'te %1 fiş kesildi görünüyor ama fiş listesinin satırları okunamadı — kesilen sayı "
                               "doğrulanamadı")
                    .arg(*pano),
                true};
    }
    if (!pano) return {liste, QStringLiteral("kesilen sayı fiş listesinin satırlarından alındı: %1").arg(*liste)};
    if (*liste == *pano)
        return {liste, QStringLiteral("kesilen sayı fiş listesinin satırlarından alındı: %1 (İşlem Takip'te de %1)").arg(*liste)};
    return {std::nullopt,
            QStringLiteral("fiş listesinde %1, İşlem Takip'te %2 fiş kesildi görünüyor — ikisi tutmadığı için kesilen sayı "
                           "doğrulanamadı")
                .arg(QString::number(*liste), QString::number(*pano)),
            true};
}

QStringList velon_red_mesajlari(const QList<FisSonucu>& sonuclar) {
    QStringList l;
    for (const FisSonucu& s : sonuclar) {
        if (!s.sinif.contains(QLatin1String("error"))) continue;
        const QString m = s.mesaj.simplified();
        if (!m.isEmpty() && !l.contains(m)) l << m;
    }
    return l;
}

QPair<QStringList, QString> fis_nolari_sec(const QStringList& dom_nolari, const QStringList& metin_nolari,
                                           std::optional<int> beklenen) {
    const QStringList dom = temiz(dom_nolari);
    const QStringList metin = temiz(metin_nolari);
    if (!dom.isEmpty()) return {dom, {}};
    if (metin.isEmpty()) return {};
    if (beklenen && *beklenen > 0 && metin.size() > *beklenen) {
        // The latest lines belong to this upload; the earlier ones to an upload before it.
        const QString not_metni = QStringLiteral("İşlem Takip panosunda %1 fiş numarası vardı, dosyada %2 fiş var — fazlası "
                                                 "ÖNCEKİ gönderimden kalmış; son %3 numara alındı.")
                                      .arg(QString::number(metin.size()), QString::number(*beklenen), QString::number(*beklenen));
        return {metin.mid(metin.size() - *beklenen), not_metni};
    }
    return {metin, {}};
}

BuKesim bu_kesim(const QList<FisSonucu>& simdi, const QList<FisSonucu>& once) {
    QHash<QString, qsizetype> numarada;
    for (qsizetype i = 0; i < once.size(); ++i) {
        const QString no = once.at(i).no.trimmed();
        if (!no.isEmpty() && !numarada.contains(no)) numarada.insert(no, i);
    }
    BuKesim k;
    for (qsizetype i = 0; i < simdi.size(); ++i) {
        const FisSonucu& f = simdi.at(i);
        ++k.satir;
        // The row as it stood before the press: by its number, else (Velon wrote a number of its
        // own) by its place in a list of the same length.
        const FisSonucu* o = nullptr;
        if (const auto it = numarada.constFind(f.no.trimmed()); it != numarada.constEnd()) o = &once.at(*it);
        else if (once.size() == simdi.size()) o = &once.at(i);
        // A box that already held this text before the press says nothing about the cut.
        const bool degisti = !f.mesaj.isEmpty() && (!o || o->sinif != f.sinif || o->mesaj != f.mesaj);
        if (!degisti) continue;
        ++k.yazili;
        k.yeniler << f;
        if (f.sinif.contains(QLatin1String("success"))) {
            ++k.basarili;
            k.kesilen_sira << int(i);
            if (!f.no.trimmed().isEmpty()) k.nolar << f.no.trimmed();
        } else if (f.sinif.contains(QLatin1String("error"))) {
            ++k.hatali;
        }
    }
    return k;
}

void KesimIzi::ekle(const QList<FisSonucu>& satirlar_, const BuKesim& kesim, const QStringList& pano_nolari) {
    if (!satirlar_.isEmpty()) satir_goruldu = true;
    for (const int i : kesim.kesilen_sira) {
        const QString no = satirlar_.value(i).no.trimmed();
        // A row keeps the number it last showed: Velon may write its own over the file's.
        if (!no.isEmpty() || !satirlar.contains(i)) satirlar.insert(i, no);
    }
    if (satir_goruldu) return;
    for (const QString& n : pano_nolari)
        if (!n.trimmed().isEmpty() && !pano.contains(n.trimmed())) pano << n.trimmed();
}

int KesimIzi::sayi() const { return satir_goruldu ? int(satirlar.size()) : int(pano.size()); }

QStringList KesimIzi::nolar() const {
    QStringList l;
    for (const QString& no : satirlar)
        if (!no.isEmpty()) l << no;
    return pano.size() > l.size() ? pano : l;
}

int kesim_tavani(int fis_sayisi) { return std::min(_YUKLEME_SN, std::max(150, 30 * std::max(1, fis_sayisi))); }

GonderimSonucu gonderim_sonucu(std::optional<int> kesilen, std::optional<int> ayristirilan, int dosyadaki) {
    GonderimSonucu s;
    const std::optional<int> a = ayristirilan && *ayristirilan > 0 ? ayristirilan : std::nullopt;
    // Without Velon's count the file's own count is what must have been cut.
    const std::optional<int> beklenen = a ? a : (dosyadaki > 0 ? std::optional<int>(dosyadaki) : std::nullopt);
    const QString eksik = QStringLiteral("  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin.");
    if (!kesilen || *kesilen <= 0) {
        s.satirlar << QStringLiteral("SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin.")
                   << QStringLiteral("  Kaç fişin kesildiğini Velon'da görmeden dosyayı yeniden GÖNDERMEYİN.");
        s.kod = 2;
        return s;
    }
    const int k = *kesilen;
    if (a && k == *a) {
        s.satirlar << QStringLiteral("SONUÇ: %1/%2 fiş kesildi — GÖNDERİM TAMAM.").arg(QString::number(k), QString::number(*a));
        s.kod = 0;
    } else if (!a && (!beklenen || k == *beklenen)) {
        s.satirlar << QStringLiteral("SONUÇ: %1 fiş kesildi — GÖNDERİM TAMAM.").arg(k)
                   << QStringLiteral("  (Ayrıştırılan sayı okunamadı — fiş listesi (#scroll) boş")
                   << QStringLiteral("   görüldü; çapraz kontrol yapılamadı.)");
        s.kod = 0;
    } else {
        s.satirlar << QStringLiteral("SONUÇ: %1 fiş kesildi ama %2 bekleniyordu —").arg(QString::number(k), QString::number(*beklenen))
                   << eksik;
        s.kod = 2;
    }
    return s;
}

} // namespace velon_robot

// ---------------------------------------------------------------------------------------------
// The upload job on Velon's pages.

#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/giris.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/kimlik_komutlari.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/pencere_isleri.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace velon_robot {

namespace {

constexpr int YOKLAMA_MS = 1000;
constexpr int KESIM_YOKLAMA_MS = 2000;
constexpr int EKRAN_SN = 25;
constexpr int YUKLEME_BASLANGIC_SN = 40;
constexpr int SONUC_METNI_SN = 25;
// Without the list's rows, how long after the board's end of this cut its last lines may take.
constexpr int KESIM_SONU_PAYI_SN = 10;  // a test may shorten it (KESIM_SONU_PAYI)
// How long the board may take to settle after "Kapat", and the results after the cut.
constexpr int PANO_YERLESME_SN = 10;
const QString EKRAN = QStringLiteral("Excel Veri Aktarımı");

QString hata_yazisi(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* d = dynamic_cast<const Durdurma*>(&e)) return d->mesaj();
    return QString::fromUtf8(e.what());
}

// A stop of several lines: the first is the "DURDU:" sentence.
[[noreturn]] void durdur_satirlar(const QStringList& satirlar) { durdur(satirlar.join(QLatin1Char('\n'))); }

// The board's texts: every frame's text joined by line ends.
QString pano_metni(Surucu& s) { return _pencere_metinleri(s).join(QLatin1Char('\n')); }

// The evidence of one run: blocks in the order they were noted.
struct Kanit {
    QString dizin;
    QString dosya;
    QString firma;
    QString vergi_no;
    QList<QStringList> bloklar;
    void not_et(const QStringList& b) { bloklar.append(b); }
    // Writes the evidence file; its path, or empty when it could not be written.
    QString yaz_(const QString& dosya_yolu_) const {
        if (dizin.isEmpty()) return {};
        QStringList l{QStringLiteral("Zaman   : ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                      QStringLiteral("Dosya   : ") + dosya_yolu_,
                      QStringLiteral("Firma   : ") + firma + QStringLiteral("  Vergi No: ") + vergi_no, QString()};
        for (qsizetype i = 0; i < bloklar.size(); ++i) {
            if (i > 0) l << QString();
            l << bloklar.at(i);
        }
        const QString yol = QDir(dizin).filePath(QStringLiteral("gonderim_kaniti.txt"));
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        f.write((l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return f.error() == QFileDevice::NoError ? yol : QString();
    }
};

// A run of a step whose action returns nothing; the step sentence under `--sormadan`.
bool adim(Surucu& s, const QString& dizin, const QString& ad, const std::function<void()>& eylem, const QString& elle) {
    return _adim(s, dizin, ad, eylem, elle);
}

// A browser of the login modes, started by the job: a fresh profile of its own on a free port.
struct KendiTarayicisi {
    std::unique_ptr<QTemporaryDir> profil;
    quint16 port = 0;
    qint64 pid = 0;
};

KendiTarayicisi tarayici_baslat(bool gizli) {
    const KuruluTarayici t = _tarayici_sec();
    KendiTarayicisi k;
    k.profil = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("velon_gonder_XXXXXX")));
    // The browser stays open after the job in the visible mode: its profile stays with it.
    k.profil->setAutoRemove(false);
    k.port = _bos_port();
    if (!k.profil->isValid() || k.port == 0) durdur(QStringLiteral("DURDU: tarayıcı başlatılamadı (profil klasörü ya da boş port yok)."));
    _uyku_tercihlerini_kapat(k.profil->path());
    QStringList a = tarayici_argumanlari(k.port, k.profil->path(), gizli, QStringLiteral("about:blank"));
    a.insert(a.size() - 1, QStringLiteral("--lang=tr-TR"));
    if (!gizli) a.insert(a.size() - 1, QStringLiteral("--start-maximized"));
    QProcess p;
    p.setProgram(t.yol);
    p.setArguments(a);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!p.startDetached(&k.pid)) durdur(QStringLiteral("DURDU: %1 başlatılamadı.").arg(t.ad));
    const qint64 son = simdi_ms() + tarayici_siniri(30000);
    while (!_port_acik(k.port)) {
        if (simdi_ms() >= son) durdur(QStringLiteral("DURDU: %1 30 sn içinde açılmadı.").arg(t.ad));
        uyu(sure(500));
    }
    kipler().BAGLANMA_PORTU = k.port;
    return k;
}

std::unique_ptr<Surucu> tarayiciya_baglan(quint16 port) {
    SurucuAyari ayar;
    ayar.port = port;
    ayar.tur = _tarayici_sec().anahtar;
    // A browser that has just opened its port may not take a session yet.
    const qint64 son = simdi_ms() + tarayici_siniri(20000);
    for (;;) {
        try {
            return Surucu::baglan(ayar);
        } catch (const SurucuHatasi& h) {
            if (simdi_ms() >= son) durdur(QStringLiteral("DURDU: tarayıcıya bağlanılamadı (%1).").arg(h.mesaj()));
        }
        uyu(sure(500));
    }
}

// The job's own browser closed (hidden login mode) and its profile removed once it is gone;
// failures are passed over.
void tarayiciyi_kapat(std::unique_ptr<Surucu>& s, KendiTarayicisi& k) {
    if (s) {
        try {
            s->cdp(QStringLiteral("Browser.close"));
        } catch (...) {
        }
    }
    _birak(s);
    const qint64 son = simdi_ms() + sure(10000);
    while (_port_acik(k.port) && simdi_ms() < son) uyu(sure(500));
    if (k.profil && !_port_acik(k.port)) k.profil->remove();
}

// Whether a file input stands in any frame; ends at the top document.
bool dosya_kutusu_var(Surucu& s) {
    const QString css = QStringLiteral("input[type=file]");
    const bool var = _frame_bul(s, _css_bulucu(css), _css_yoklamasi(css)).has_value();
    _ust_belgeye_don(s);
    return var;
}

QString fis_no(const FisSonucu& f) { return f.no.isEmpty() ? QStringLiteral("?") : f.no; }

} // namespace

// --- On the import screen --------------------------------------------------------------------

namespace {

// The list through the page's script: with `baslat`, the page starts keeping its rows; the
// rows of the first document (top first) that holds or kept any (the script gives nothing in
// a document that has none, and the documents after it do not run it). Ends at the top
// document.
std::optional<KesimSatirlari> liste_betigi(Surucu& s, bool baslat) {
    const std::optional<QJsonValue> v = _ilk_sonuc(s, betik_metni(QStringLiteral("fis_kaydi")), QJsonArray{baslat});
    if (!v || !v->isObject()) return std::nullopt;
    const QJsonObject o = v->toObject();
    KesimSatirlari k;
    k.canli = o.value(QStringLiteral("canli")).toBool();
    for (const QJsonValue& e : o.value(QStringLiteral("satirlar")).toArray()) {
        const QJsonObject r = e.toObject();
        FisSonucu f;
        f.no = r.value(QStringLiteral("no")).toString().trimmed();
        f.sinif = r.value(QStringLiteral("sinif")).toString();
        f.mesaj = r.value(QStringLiteral("mesaj")).toString().simplified().left(200);
        f.secim = r.value(QStringLiteral("secim")).toInt(-1);
        k.satirlar.append(f);
    }
    if (k.satirlar.isEmpty()) return std::nullopt;
    return k;
}

} // namespace

QList<FisSonucu> _fis_sonuclari(Surucu& s) {
    const std::optional<KesimSatirlari> k = liste_betigi(s, false);
    return k && k->canli ? k->satirlar : QList<FisSonucu>{};
}

bool _kesim_kaydini_baslat(Surucu& s) { return liste_betigi(s, true).has_value(); }

KesimSatirlari _kesim_satirlari(Surucu& s) { return liste_betigi(s, false).value_or(KesimSatirlari{}); }

int _fis_div_sayisi(Surucu& s) { return int(_fis_sonuclari(s).size()); }

QPair<int, int> _kesim_ilerlemesi(Surucu& s) {
    const QList<FisSonucu> l = _fis_sonuclari(s);
    int yazili = 0;
    for (const FisSonucu& f : l)
        if (!f.mesaj.isEmpty()) ++yazili;
    return {int(l.size()), yazili};
}

QString _pano_butun_metni(Surucu& s) {
    QStringList metinler;
    for (const QJsonValue& t : _her_belgede(s, betik_metni(QStringLiteral("pano_butun"))))
        if (const QString m = t.toString(); !m.isEmpty()) metinler << m;
    return metinler.join(QLatin1Char('\n'));
}

KesimSayaci _pano_sayaci(Surucu& s) { return pano_kesim_sayaci(_pano_butun_metni(s)); }
int _pano_hata(Surucu& s) { return pano_hata_sayaci(_pano_butun_metni(s)); }

namespace {

// The numbers by which the board names this upload's vouchers: those its rows show as the cut
// left them (Velon may write a number of its own over the file's, and then a line naming the
// file's number is an earlier upload's); only rows that show no number leave it to the file's
// numbers and the list's before the press.
QStringList bu_yuklemenin_adlari(const KesimTabani& taban, const QList<FisSonucu>& satirlar) {
    QStringList l;
    for (const FisSonucu& f : satirlar)
        if (!f.no.trimmed().isEmpty()) l << f.no;
    if (!l.isEmpty()) return l;
    l = taban.dosya_nolari;
    for (const FisSonucu& f : taban.sonuclar) l << f.no;
    return l;
}

// Velon's login or session-timeout page in the tab or one of its frames. An address that cannot
// be read is no dropped session here: the cut goes on being watched.
bool kesimde_oturum_dustu_mu(Surucu& s) {
    if (_icerik_dustu_mu(s)) return true;
    try {
        (void)s.adres();
    } catch (...) {
        return false;
    }
    return _oturum_dustu_mu(s);
}

} // namespace

KesimBeklemesi _fis_kesim_bekle(Surucu& s, int beklenen, const KesimTabani& taban) {
    const int tavan_sn = kesim_tavani(beklenen);
    const qint64 bas = simdi_ms();
    const qint64 tavan = bas + sure(tavan_sn * 1000);
    qint64 son_degisim = bas;
    // Without the list's rows, the board's end of this cut ends the wait a short while later.
    std::optional<qint64> pano_sonu;
    bool sonu_yazildi = false;
    KesimBeklemesi b;
    // What was last seen of the cut: the rows' results, the board's sentences; a change is progress.
    std::optional<QPair<QList<FisSonucu>, QStringList>> son_gorulen;
    int gosterilen = 0;
    // The board's cut-finished and cut-failed lines read before this cut showed itself (a row
    // written, a line naming one of its vouchers) are an earlier upload's, brought back late:
    // only a line added after those says this cut has ended.
    bool goruldu = false;
    int eski_bitis = 0, eski_hata = 0;
    // This file's vouchers: the list's rows, else the file's count.
    const int toplam = !taban.sonuclar.isEmpty() ? int(taban.sonuclar.size()) : beklenen;
    while (simdi_ms() < tavan) {
        const KesimSatirlari liste = _kesim_satirlari(s);
        b.kesim = bu_kesim(liste.satirlar, taban.sonuclar);
        if (!liste.satirlar.isEmpty()) b.son_liste = liste.satirlar;
        // Velon's login or session-timeout page in place of its work: nothing more of this cut
        // will be shown, and what was seen of it is the evidence.
        if (kesimde_oturum_dustu_mu(s)) {
            b.oturum_dustu = true;
            b.neden = QStringLiteral("Velon oturumu fiş kesimi sırasında düştü");
            return b;
        }
        const QStringList cumleler = pano_cumleleri(_pano_butun_metni(s));
        const QString yeni = yeni_pano_metni(taban.pano, cumleler);
        b.pano = pano_kesimi(yeni);
        const BuKesim& k = b.kesim;
        const PanoKesimi& p = b.pano;
        // The board's lines that name this upload's vouchers; any other is an earlier upload's.
        const QStringList adlar = bu_yuklemenin_adlari(taban, b.son_liste);
        const int adli = int(p.bu_yuklemenin(adlar).size());
        const PanoSonu sonu = pano_bu_kesimin_sonu(yeni, adlar);
        const bool bitti = sonu.bitti || (goruldu && p.sayac.bitis_satiri > eski_bitis);
        const bool reddetti = sonu.reddetti || (goruldu && p.hata > eski_hata);
        b.iz.ekle(liste.satirlar, k, p.bu_yuklemenin(adlar));
        if (!goruldu) {
            eski_bitis = p.sayac.bitis_satiri;
            eski_hata = p.hata;
            goruldu = k.yazili > 0 || adli > 0;
        }
        // The board's word of the end is only news: while the list holds this upload's rows, a
        // row still blank is not yet written, whatever the board says (Velon also ends a first
        // batch of one voucher with its own cut-finished line, and brings earlier ones back).
        if (bitti && !sonu_yazildi) {
            sonu_yazildi = true;
            yaz(QStringLiteral("  … Velon kesimi bitirdi (İşlem Takip) — fiş fiş sonuç okunuyor"));
        }
        if (reddetti && b.neden.isEmpty()) b.neden = QStringLiteral("Velon fişleri reddetti");
        if (!pano_sonu && (bitti || reddetti)) pano_sonu = simdi_ms();
        const auto gorulen = qMakePair(liste.satirlar, cumleler);
        if (son_gorulen && gorulen != *son_gorulen) son_degisim = simdi_ms();
        son_gorulen = gorulen;
        // Progress is this file's vouchers cut as its rows show them (the board's lines of them
        // without rows), never more than the file holds; a voucher once seen cut stays counted
        // (a reading after the page went away shows none), so the progress never falls.
        int simdiki = std::max(k.var() ? k.basarili : adli, b.iz.sayi());
        if (toplam > 0) simdiki = std::min(simdiki, toplam);
        const int ilerleme = std::max(gosterilen, simdiki);
        if (ilerleme != gosterilen) {
            gosterilen = ilerleme;
            yaz(QStringLiteral("  … %1/%2 fiş kesildi").arg(QString::number(ilerleme), QString::number(toplam)));
        }
        // Every row of this upload shows its voucher cut or refused.
        if (k.tamam()) return b;
        if (!k.var() && pano_sonu && simdi_ms() - *pano_sonu >= adli_sinir("KESIM_SONU_PAYI", KESIM_SONU_PAYI_SN * 1000)) return b;
        // Nothing on the page has moved for the quiet limit since the last change: the rows still
        // blank were not cut.
        if (simdi_ms() - son_degisim > adli_sinir("KESIM_SESSIZ", _KESIM_SESSIZ * 1000)) {
            const int sayilan = std::max(k.var() ? k.yazili : adli, b.iz.sayi());
            b.neden = sayilan == 0 ? QStringLiteral("Velon %1 saniyedir hiçbir fişe sonuç yazmadı").arg(_KESIM_SESSIZ)
                                   : QStringLiteral("kesim %1. fişte durdu (%2 saniyedir ilerleme yok)")
                                         .arg(QString::number(sayilan), QString::number(_KESIM_SESSIZ));
            return b;
        }
        uyu(sure(KESIM_YOKLAMA_MS));
    }
    b.neden = QStringLiteral("süre doldu (%1 sn)").arg(tavan_sn);
    return b;
}

// --- The job ---------------------------------------------------------------------------------

namespace {

// What the steps of one upload share, in the order the job comes to know it.
struct GonderimKosusu {
    GonderimKosusu(const GonderIstegi& istek, Kipler& kipler_) : g(istek), kip(kipler_) {}
    const GonderIstegi& g;
    Kipler& kip;
    // The file and its vouchers.
    QString dosya;
    std::optional<FisSayimi> sayim;
    int dosyadaki = 0;
    Kanit kanit;
    // The browser and the session as found.
    std::unique_ptr<Surucu> s;
    KendiTarayicisi kendi;
    QString onceki_banner;
    // The company.
    QString sirket_id;
    SirketKutusu kutu;
    QString acik_ad;
    bool hedefte = false;
    QStringList liste;
    bool liste_okundu = false;
    bool gecildi = false;
    // The year the vouchers go into: `--donem`, else the year of the file's dates.
    QString donem;
    // The upload and the cut.
    std::optional<int> ayristirilan;
    bool liste_geldi = false;
    KesimTabani taban;
    KesimBeklemesi bekleme;
    std::optional<int> kesilen;
    QString kanit_yolu;
    GonderimSonucu sonuc;
};

// 1. Checks before anything else.
void on_denetim(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    QString& dosya = r.dosya;
    std::optional<FisSayimi>& sayim = r.sayim;
    int& dosyadaki = r.dosyadaki;
    if (g.gizli && g.vergi_no.trimmed().isEmpty())
        durdur_satirlar({QStringLiteral("DURDU: görünmez (--gizli) gönderimde --vergi-no ZORUNLUDUR."),
                         QStringLiteral("  Kimse bakmadığı için doğru firmada olduğumuzu yalnız vergi no"),
                         QStringLiteral("  kesinleştirebilir.")});
    dosya = QFileInfo(g.sablon).absoluteFilePath();
    if (!QFileInfo(dosya).isFile()) durdur(QStringLiteral("Dosya yok: ") + QDir::toNativeSeparators(dosya));
    if (!dosya.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) durdur(QStringLiteral("Velon yalnız XLSX kabul ediyor — bu dosya değil."));
    sayim = xlsx_fis_sayisi(dosya);
    // A file whose vouchers cannot be counted would skip the limit and the cross-check.
    if (!sayim)
        durdur(QStringLiteral("DURDU: fiş dosyası okunamadı — kaç fiş olduğu bilinmeden gönderilmez. Şablonu yeniden üretin."));
    if (sayim->sayi == 0)
        durdur(QStringLiteral("DURDU: dosyada fiş yok — gönderilecek bir şey yok. Şablonu yeniden üretin."));
    dosyadaki = sayim->sayi;
    if (dosyadaki > FIS_SAYISI_SINIRI)
        durdur_satirlar({QStringLiteral("DURDU: dosyada %1 fiş var, Velon en fazla %2 alıyor.").arg(QString::number(dosyadaki), QString::number(FIS_SAYISI_SINIRI)),
                         QStringLiteral("  Aşan %1 fiş SESSİZCE düşerdi (Velon 'İlk 50 fiş aktarılmıştır.' der ve dosyayı başarılı sayar).")
                             .arg(dosyadaki - FIS_SAYISI_SINIRI),
                         QStringLiteral("  Dönem seçimini daraltıp şablonu yeniden üretin.")});
    yaz(QStringLiteral("  … dosyada %1 fiş var (sınır %2)").arg(QString::number(dosyadaki), QString::number(FIS_SAYISI_SINIRI)));
    // The year: Velon's period is one year, and a voucher cut into another year's period is
    // in the wrong books.
    static const QRegularExpression yil(QStringLiteral("^\\d{4}$"));
    if (!g.donem.isEmpty() && !yil.match(g.donem).hasMatch())
        durdur(QStringLiteral("DURDU: dönem '%1' bir yıl değil (örneğin 2026) — fiş GÖNDERİLMEDİ.").arg(g.donem));
    const QStringList& yillar = sayim->yillar;
    r.donem = !g.donem.isEmpty() ? g.donem : (yillar.size() == 1 ? yillar.first() : QString());
    if (yillar.size() > 1 || (!r.donem.isEmpty() && !yillar.isEmpty() && yillar.first() != r.donem))
        durdur(QStringLiteral("DURDU: dosyadaki fişlerin tarihi %1 yılında, gönderim %2 dönemine — Velon'da bir dönem bir yıldır, "
                              "fiş GÖNDERİLMEDİ. Dönemi seçip şablonu yeniden üretin.")
                   .arg(yillar.join(QStringLiteral(", ")), yillar.size() > 1 && g.donem.isEmpty() ? QStringLiteral("tek bir yılın") : r.donem));
}

// 2. The run folder.
void kosu_klasoru(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    const QString& dosya = r.dosya;
    Kanit& kanit = r.kanit;
    kanit.dizin = kayit_klasoru(QStringLiteral("gonderim"));
    kanit.firma = g.firma;
    kanit.vergi_no = g.vergi_no;
    yaz(QStringLiteral("Gönderilecek dosya : ") + QFileInfo(dosya).fileName());
    yaz(QStringLiteral("Hedef firma        : ") + g.firma +
        (g.vergi_no.isEmpty() ? QString() : QStringLiteral("  (Vergi No %1)").arg(g.vergi_no)));
    yaz();
}

// 3. A Velon window.
// An early end of the job gives its exit code.
std::optional<int> velon_penceresi(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    Kipler& kip = r.kip;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    KendiTarayicisi& kendi = r.kendi;
    QString& onceki_banner = r.onceki_banner;
    if (g.bagli) {
        const Oturum o = oturum_kontrol();
        if (!o.acik()) {
            hata_yaz(QStringLiteral("DURDU: ") + o.mesaj);
            return o.durum == QLatin1String("pencere_yok") ? OTURUM_PENCERE_YOK : OTURUM_GIRIS_YOK;
        }
        yaz(QStringLiteral("  [OK] oturum AÇIK") + (o.firma.isEmpty() ? QString() : QStringLiteral(" — ") + o.firma));
        s = _bagli_surucu();
        try {
            _velon_penceresine_gec(*s, 20);
        } catch (const ZamanAsimi&) {
            return _oturumu_tazele(s, QStringLiteral("Velon penceresi bulunamadı"));
        }
        onceki_banner = _banner(*s);
        if (!onceki_banner.isEmpty()) yaz(QStringLiteral("  Oturumdaki firma: ") + onceki_banner);
        if (!_velon_arayuzu_hazir(*s)) return _oturumu_tazele(s, QStringLiteral("Velon arayüzü okunamıyor"));
        if (const std::optional<int> kod = _oturumu_dogrula(s)) return *kod;
        yaz(QStringLiteral("  [OK] açık oturum kullanılıyor — giriş YAPILMADI (captcha yok)"));
    } else {
        std::optional<Kimlik> kimlik;
        if (!g.kimliksiz) kimlik = kimlik_oku();
        if (!kimlik) {
            if (g.gizli)
                durdur_satirlar({QStringLiteral("DURDU: görünmez kipte kayıtlı kimlik ŞART — önce"),
                                 QStringLiteral("  '--tanimla' ile Velon giriş bilgilerini kaydedin.")});
            yaz(QStringLiteral("Kayıtlı Velon kimliği yok (--tanimla ile kaydedebilirsiniz)."));
            yaz(QStringLiteral("Giriş alanlarını sizin doldurmanız gerekecek."));
        }
        if (g.gizli && _totp_kod().isEmpty())
            durdur_satirlar({QStringLiteral("DURDU: görünmez kip 2FA anahtarı olmadan çalışamaz — Velon"),
                             QStringLiteral("  ikinci adımda ya CAPTCHA ya 6 haneli kod ister, ikisini de"),
                             QStringLiteral("  arka planda çözecek kimse yok. İki yol var: (a) Velon'da iki"),
                             QStringLiteral("  aşamalı doğrulamayı AÇIP '--2fa-tanimla' ile anahtarı"),
                             QStringLiteral("  kaydedin, ya da (b) DAHA KOLAYI: '--oturum-ac' ile Velon'u"),
                             QStringLiteral("  bir kez açıp giriş yapın, sonra '--bagli' ile gönderin.")});
        kendi = tarayici_baslat(g.gizli);
        s = tarayiciya_baglan(kendi.port);
        if (g.gizli) kip.EKRAN_DISI = true;
        if (kimlik) {
            _giris_formu_doldur(*s, dizin, *kimlik);
        } else {
            s->yukle(GIRIS_URL());
            yaz(QStringLiteral("  Giriş bilgilerini tarayıcıda siz doldurun ve GİRİŞ'e basın."));
        }
        _ikinci_adim(*s, dizin, g.gizli);
        yaz(QStringLiteral("  [OK] giriş tamamlandı"));
        if (!velon_uygulamasi_mi(s->adres()) && !_urun_ac(*s, dizin))
            adim(*s, dizin, QStringLiteral("ürün seçimi"), [&] { _tikla(*s, QStringLiteral("VELON MALİ MÜŞAVİR PAKETİ")); },
                 QStringLiteral("VELON MALİ MÜŞAVİR PAKETİ kutusuna tıklayın"));
        adim(*s, dizin, QStringLiteral("uygulama penceresi"), [&] { _velon_penceresine_gec(*s, 90); },
             QStringLiteral("Velon uygulama penceresi açılınca bu pencerede kalın"));
    }
    return std::nullopt;
}

// 4. The company as found.
void bulunan_firma(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    std::unique_ptr<Surucu>& s = r.s;
    QString& sirket_id = r.sirket_id;
    SirketKutusu& kutu = r.kutu;
    QString& acik_ad = r.acik_ad;
    bool& hedefte = r.hedefte;
    sirket_id = g.sirket_id;
    kutu = _sirket_kutusu(*s);
    acik_ad = _acik_firma_adi(*s, kutu);
    hedefte = !acik_ad.isEmpty() && firma_uyuyor(g.firma, acik_ad);
    if (!sirket_id.isEmpty() && !kutu.secenekler.isEmpty() && !kimlik_gecerli_mi(kutu, sirket_id, g.firma)) {
        yaz(QStringLiteral("  [!] öğrenilen Velon kimliği bu hesapta doğrulanamadı — ada göre aranacak (kimlik yenilenecek)"));
        sirket_id.clear();
    }
}

// 5. Which check proves the account.
void hesap_kaniti(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    std::unique_ptr<Surucu>& s = r.s;
    const QString& sirket_id = r.sirket_id;
    const SirketKutusu& kutu = r.kutu;
    const QString& acik_ad = r.acik_ad;
    const bool& hedefte = r.hedefte;
    QStringList& liste = r.liste;
    bool& liste_okundu = r.liste_okundu;
    if (hedefte) {
        yaz(QStringLiteral("  [OK] zaten hedef firmadayız (%1) — liste taranmadı").arg(acik_ad));
    } else if (!sirket_id.isEmpty() && kimlik_gecerli_mi(kutu, sirket_id, g.firma)) {
        yaz(QStringLiteral("  [OK] öğrenilen Velon kimliği doğrulandı (%1) — liste taranmadı").arg(kutu_metni(kutu, sirket_id)));
    } else {
        yaz(QStringLiteral("  … müşteri listesi okunuyor"));
        liste = _firma_listesi(*s);
        liste_okundu = true;
        yaz(QStringLiteral("  [OK] müşteri listesi okundu: %1 kayıt").arg(liste.size()));
    }
}

// 6. Account and list.
void hesap_ve_liste(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    const QStringList& liste = r.liste;
    const bool& liste_okundu = r.liste_okundu;
    const HesapIpuclari ipucu = _hesap_kimligi(*s);
    {
        QStringList ciftler;
        for (auto it = ipucu.constBegin(); it != ipucu.constEnd(); ++it) ciftler << it.key() + QLatin1Char('=') + it.value();
        kanit.not_et({QStringLiteral("VELON HESABI: ") + ciftler.join(QStringLiteral(" · "))});
    }
    if (!g.uye_no.isEmpty() && ipucu.contains(QStringLiteral("uye_no")) && ipucu.value(QStringLiteral("uye_no")) != g.uye_no) {
        _dokum_al(*s, dizin, QStringLiteral("yanlis_uye_no"));
        durdur_satirlar({QStringLiteral("DURDU: açık Velon hesabının üye no'su %1, beklenen %2.").arg(ipucu.value(QStringLiteral("uye_no")), g.uye_no),
                         QStringLiteral("  BAŞKA BİR VELON HESABI açık — fiş gönderilmedi.")});
    }
    if (liste_okundu && !liste.isEmpty() && firma_esles(g.firma, liste).isEmpty()) {
        _dokum_al(*s, dizin, QStringLiteral("firma_hesapta_yok"));
        const QPair<QStringList, QStringList> aday = firma_adaylari(g.firma, liste);
        const QStringList birden = aday.first.size() > 1 ? aday.first : (aday.first.isEmpty() && aday.second.size() > 1 ? aday.second : QStringList());
        if (!birden.isEmpty()) {
            QStringList l{QStringLiteral("DURDU: '%1' adına UYAN BİRDEN ÇOK müşteri var — hangisi olduğu makinece bilinemez:").arg(g.firma)};
            for (const QString& a : birden.mid(0, 10)) l << QStringLiteral("    · ") + a;
            l << QStringLiteral("  Velon müşteri adları 10 karakterde kesildiği için iki ayrı")
              << QStringLiteral("  mükellef aynı görünebiliyor. Ayırt eden tam adı 'Velon'daki")
              << QStringLiteral("  Müşterileri Listele' ile görüp öyle yazın.")
              << QStringLiteral("  Fiş GÖNDERİLMEDİ (yanlış firmaya kesmektense durmak doğru).");
            durdur_satirlar(l);
        }
        durdur_satirlar({QStringLiteral("DURDU: '%1' açık Velon hesabının müşteri listesinde YOK").arg(g.firma),
                         QStringLiteral("  (%1 kayıt okundu). Okunan listeden örnek:").arg(liste.size()),
                         QStringLiteral("    ") + liste.mid(0, 8).join(QStringLiteral(", ")) + (liste.size() > 8 ? QStringLiteral(" …") : QString()),
                         QStringLiteral("  Sebebi:"),
                         QStringLiteral("   1) müşteri adı tutmuyor — 'Velon'daki Müşterileri Listele' ile"),
                         QStringLiteral("      tam adı görüp oradan yazın;"),
                         QStringLiteral("   2) BAŞKA BİR VELON HESABI açık olabilir;"),
                         QStringLiteral("   3) yukarıdaki örnek müşteri adına benzemiyorsa robot YANLIŞ"),
                         QStringLiteral("      kutuyu okumuştur — bu kaydı bildirin."),
                         QStringLiteral("  Fiş GÖNDERİLMEDİ.")});
    }
}

// The year open in Velon must be the vouchers' year, and one Velon lists for the company: Velon
// opens another year's period when the asked one is missing.
void donem_denetimi(GonderimKosusu& r) {
    Surucu& s = *r.s;
    const QString hedef = hedef_yil_coz(r.donem);
    const QStringList yillar = _donem_yillari(s);
    QString acik = _donem_yili(s);
    if (!yillar.isEmpty() && !yillar.contains(hedef)) {
        _dokum_al(s, r.kanit.dizin, QStringLiteral("donem_yok"));
        durdur(donem_acilamadi_metni(hedef, acik, QStringLiteral("Fiş GÖNDERİLMEDİ.")));
    }
    // The title follows the switch a moment later.
    const qint64 son = simdi_ms() + sure(10000);
    while (!acik_yil_uygun(acik, r.donem) && simdi_ms() < son) {
        uyu(sure(YOKLAMA_MS));
        acik = _donem_yili(s);
    }
    if (!acik_yil_uygun(acik, r.donem)) {
        _dokum_al(s, r.kanit.dizin, QStringLiteral("donem_yok"));
        durdur(donem_acilamadi_metni(hedef, acik, QStringLiteral("Fiş GÖNDERİLMEDİ.")));
    }
    yaz(QStringLiteral("  [OK] dönem: ") + (acik.isEmpty() ? hedef : acik));
}

// 7. Switch and verify by the box.
// An early end of the job gives its exit code.
std::optional<int> firmaya_gec(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    const QString& sirket_id = r.sirket_id;
    SirketKutusu& kutu = r.kutu;
    QString& acik_ad = r.acik_ad;
    const bool& hedefte = r.hedefte;
    bool& gecildi = r.gecildi;
    if (!(hedefte && acik_yil_uygun(_donem_yili(*s), r.donem))) {
        bool oldu = false;
        try {
            _firma_sec_yap(*s, g.firma, r.donem, sirket_id);
            oldu = true;
        } catch (const Durdurma&) {
            throw;
        } catch (const FirmaYok&) {
        } catch (const std::exception&) {
        }
        _ust_belgeye_don(*s);
        if (!oldu) {
            if (_oturum_dustu_mu(*s) || !_velon_arayuzu_hazir(*s)) {
                _dokum_al(*s, dizin, QStringLiteral("firma_secimi_oturum_dustu"));
                return _oturumu_tazele(s, QStringLiteral("firma seçimi sırasında Velon oturumu düştü"));
            }
            adim(*s, dizin, QStringLiteral("firma seçimi (%1)").arg(g.firma), [&] { _firma_sec_yap(*s, g.firma, r.donem, sirket_id); },
                 QStringLiteral("sağ üstteki listeden '%1' firmasını seçip Tamam'a basın").arg(g.firma));
        } else {
            yaz(QStringLiteral("  [OK] firma seçimi (%1)").arg(g.firma));
        }
        gecildi = true;
    }
    kutu = _sirket_kutusu(*s);
    acik_ad = _acik_firma_adi(*s, kutu);
    if (!acik_ad.isEmpty()) {
        kanit.not_et({QStringLiteral("ÇALIŞILAN FİRMA (frm4): ") + acik_ad});
        if (!firma_uyuyor(g.firma, acik_ad)) {
            _dokum_al(*s, dizin, QStringLiteral("firma_dogrulama"));
            durdur(QStringLiteral("DURDU: Velon'da çalışılan firma '%1', beklenen '%2' — yükleme yapılmadı.").arg(acik_ad, g.firma));
        }
        yaz(QStringLiteral("  [OK] çalışılan firma doğrulandı: ") + acik_ad);
        if (!kutu.secili.isEmpty()) {
            yaz(QStringLiteral("FIRMA_KIMLIGI: %1|%2").arg(kutu.secili, acik_ad));
            kanit.not_et({QStringLiteral("VELON SIRKET_ID: ") + kutu.secili});
        }
    }
    donem_denetimi(r);
    return std::nullopt;
}

// 8. The banner and the tax number.
void banner_ve_vergi_no(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    const QString& acik_ad = r.acik_ad;
    const int banner_sn = acik_ad.isEmpty() ? 30 : (g.vergi_no.isEmpty() ? 0 : 6);
    QString banner;
    {
        const qint64 son = simdi_ms() + sure(banner_sn * 1000);
        for (;;) {
            banner = _banner(*s);
            if (!banner.isEmpty() || simdi_ms() >= son) break;
            uyu(sure(YOKLAMA_MS));
        }
    }
    yaz(QStringLiteral("  Velon: ") + (banner.isEmpty() ? QStringLiteral("(doğrulama satırı okunamadı)") : banner));
    kanit.not_et({QStringLiteral("FIRMA BANNER: ") + banner});
    if (!banner.isEmpty()) {
        if (!_kat(banner).contains(_kat(g.firma))) {
            _dokum_al(*s, dizin, QStringLiteral("firma_dogrulama"));
            durdur(QStringLiteral("DURDU: Velon'daki firma beklenen '%1' ile TUTMUYOR — yükleme yapılmadı.").arg(g.firma));
        }
        if (!g.vergi_no.isEmpty() && !banner.contains(g.vergi_no)) {
            _dokum_al(*s, dizin, QStringLiteral("vergi_no_dogrulama"));
            durdur(QStringLiteral("DURDU: banner'da Vergi No %1 yok — yükleme yapılmadı.").arg(g.vergi_no));
        }
        if (g.vergi_no.isEmpty() && !g.sormadan) _sor(QStringLiteral("  Üstteki firma satırı DOĞRU firma mı? Doğruysa Enter, değilse Ctrl+C... "));
    } else if (!acik_ad.isEmpty()) {
        yaz(QStringLiteral("  (Velon ana sayfada değil — doğrulama satırı yok; firma adı KALICI kaynaktan doğrulandı, gönderim sürüyor)"));
        if (!g.vergi_no.isEmpty()) {
            if (g.gizli) {
                _dokum_al(*s, dizin, QStringLiteral("vergi_no_okunamadi"));
                durdur(QStringLiteral("DURDU: Vergi No %1 doğrulanamadı — Velon ana sayfada değil ve görünmez kipte başka doğrulama "
                                      "yolu yok. Velon'u ana sayfaya alıp yeniden deneyin.")
                           .arg(g.vergi_no));
            }
            yaz(QStringLiteral("  [!] Vergi No %1 doğrulanamadı (Velon ana sayfada değil) — firma adı doğrulandığı için sürüyor.").arg(g.vergi_no));
        }
    } else {
        _dokum_al(*s, dizin, QStringLiteral("banner_yok"));
        if (!_sorulabilir())
            durdur(QStringLiteral("DURDU: Velon'da hangi firmada olunduğu okunamadı (ne firma kutusu ne doğrulama satırı) — yükleme "
                                  "yapılmadı. Velon penceresinin açık ve oturumun canlı olduğunu doğrulayıp yeniden deneyin."));
        _sor(QStringLiteral("  Firma satırı okunamadı. Tarayıcıda DOĞRU firma mı? Doğruysa Enter, değilse Ctrl+C... "));
    }
}

// 9. The import screen.
// An early end of the job gives its exit code.
std::optional<int> aktarim_ekrani(GonderimKosusu& r) {
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    QString yetki;
    bool dustu = false;
    adim(*s, dizin, QStringLiteral("Excel Veri Aktarımı ekranı"),
         [&] {
             try {
                 _menuden_ac(*s, EKRAN);
             } catch (const Durdurma&) {
                 throw;
             } catch (const std::exception& e) {
                 yaz(QStringLiteral("  … adresten açılamadı (%1), menü tıklanacak").arg(hata_yazisi(e)));
                 _tikla(*s, QStringLiteral("Muhasebe"), 10);
                 _duraksa(0.9, 2.1);
                 _tikla(*s, QStringLiteral("Fiş İşlemleri"), 10, true);
                 _duraksa(0.9, 2.1);
                 _tikla(*s, EKRAN, 10, true);
             }
             const qint64 bas = simdi_ms();
             bool bekleme_yazildi = false;
             for (;;) {
                 if (dosya_kutusu_var(*s)) return;
                 if (yetki = _icerik_yetki_hatasi(*s); !yetki.isEmpty()) return;
                 if (_icerik_dustu_mu(*s)) {
                     dustu = true;
                     return;
                 }
                 const qint64 gecen = simdi_ms() - bas;
                 if (gecen >= sure(EKRAN_SN * 1000)) {
                     if (!bekleme_yazildi) {
                         yaz(QStringLiteral("  … Velon yanıt bekliyor — Excel Veri Aktarımı ekranı sunucudan henüz gelmedi"));
                         bekleme_yazildi = true;
                     }
                     if (gecen >= sure(_MESGUL_SN * 1000) || !_frm3_yukleniyor(*s))
                         throw ZamanAsimi(QStringLiteral("Excel Fiş Aktarım ekranı (dosya kutusu) gelmedi"));
                 }
                 uyu(sure(YOKLAMA_MS));
             }
         },
         QStringLiteral("Muhasebe → Fiş İşlemleri → Excel Veri Aktarımı menüsünü açın"));
    if (!yetki.isEmpty()) {
        _dokum_al(*s, dizin, QStringLiteral("menu_yetki_yok"));
        durdur(yetki_durdu_metni(yetki, EKRAN));
    }
    if (dustu) {
        _dokum_al(*s, dizin, QStringLiteral("menu_oturum_dustu"));
        return _oturumu_tazele(s, QStringLiteral("Velon oturumu düşmüş (Excel Veri Aktarımı ekranı yerine 'giriş yapınız' sayfası geldi)"));
    }
    return std::nullopt;
}

// 10. The file and "Yükle".
void dosya_yukle(GonderimKosusu& r) {
    const QString& dosya = r.dosya;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    adim(*s, dizin, QStringLiteral("dosya + Yükle"),
         [&] {
             const qint64 son = simdi_ms() + sure(int(_ADIM_SN * 1000));
             std::optional<Oge> girdi;
             for (;;) {
                 girdi = _frame_bul(
                     *s,
                     [](Surucu& d) -> std::optional<Oge> {
                         if (auto o = d.bul(QStringLiteral("input#fisAktarim"))) return o;
                         return d.bul(QStringLiteral("input[type=file]"));
                     },
                     _css_yoklamasi(QStringLiteral("input#fisAktarim, input[type=file]")));
                 if (girdi || simdi_ms() >= son) break;
                 uyu(sure(YOKLAMA_MS));
             }
             if (!girdi) throw ZamanAsimi(QStringLiteral("dosya seçme kutusu (input[type=file]) bulunamadı"));
             s->tus_gonder(*girdi, QDir::toNativeSeparators(dosya));
             _ust_belgeye_don(*s);
             yaz(QStringLiteral("  … dosya verildi, 'Yükle' tıklanıyor"));
             _tikla(*s, QStringLiteral("Yükle"));
             _metin_bekle(*s, {QStringLiteral("İşlem Takip"), QStringLiteral("ayrıştırıldı"), QStringLiteral("numaralı fiş")},
                          YUKLEME_BASLANGIC_SN, QStringLiteral("yüklemenin başlaması bekleniyor"));
         },
         QStringLiteral("Velon'daki 'Excel Fiş Aktarım' penceresinde YÜKLE düğmesine basın (dosya zaten seçili: %1)")
             .arg(QFileInfo(dosya).fileName()));
}

// 11. Velon's parse.
void ayristirma_bekle(GonderimKosusu& r) {
    Kanit& kanit = r.kanit;
    std::unique_ptr<Surucu>& s = r.s;
    std::optional<int>& ayristirilan = r.ayristirilan;
    bool& liste_geldi = r.liste_geldi;
    {
        const qint64 son = simdi_ms() + adli_sinir("YUKLEME", _YUKLEME_SN * 1000);
        qint64 son_not = -1;
        for (;;) {
            const int n = _fis_div_sayisi(*s);
            if (n > 0) {
                ayristirilan = n;
                liste_geldi = true;
                break;
            }
            if (!ayristirilan) {
                const QString metin = pano_metni(*s);
                if (const int a = ayristirilan_sayi(metin); a > 0) {
                    ayristirilan = a;
                    kanit.not_et({QStringLiteral("== YÜKLEME (İşlem Takip) =="), metin.left(4000)});
                }
            }
            if (son_not < 0 || simdi_ms() - son_not >= sure(15000)) {
                yaz(QStringLiteral("    ... Velon satırları işliyor"));
                son_not = simdi_ms();
            }
            if (simdi_ms() >= son) break;
            uyu(sure(YOKLAMA_MS));
        }
    }
}

// 12. The list.
void fis_listesi(GonderimKosusu& r) {
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    const std::optional<int>& ayristirilan = r.ayristirilan;
    const bool& liste_geldi = r.liste_geldi;
    if (!liste_geldi) {
        _dokum_al(*s, dizin, QStringLiteral("fis_listesi_gelmedi"));
        // Nothing has been cut: the uploaded vouchers stand on the import screen only, and the
        // next upload's list replaces them. No question: nobody can answer one here.
        if (!_sorulabilir())
            durdur(QStringLiteral("DURDU: Fiş dosyası yüklendi ama Velon fiş listesini göstermedi; hiçbir fiş kesilmedi — "
                                  "yeniden göndermek güvenli"));
        yaz(QStringLiteral("  [!] fiş listesi görülemedi (#scroll boş)."));
        yaz(QStringLiteral("      Velon ekranını kontrol edin; liste geldiyse devam edin."));
        _sor(QStringLiteral("      Devam için Enter... "));
    } else {
        yaz(QStringLiteral("  [OK] fiş listesi geldi — %1 fiş ayrıştırıldı").arg(*ayristirilan));
    }
}

// 13. Cross-check.
void capraz_denetim(GonderimKosusu& r) {
    const int& dosyadaki = r.dosyadaki;
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    const std::optional<int>& ayristirilan = r.ayristirilan;
    const bool& liste_geldi = r.liste_geldi;
    if (liste_geldi && *ayristirilan != dosyadaki) {
        const QString cumle = QStringLiteral("Dosyada %1 fiş var, Velon %2 tanesini ayrıştırdı.")
                                  .arg(QString::number(dosyadaki), QString::number(*ayristirilan));
        kanit.not_et({QStringLiteral("== ÇAPRAZ KONTROL =="),
                      QStringLiteral("dosyada %1, Velon %2 fiş ayrıştırdı").arg(QString::number(dosyadaki), QString::number(*ayristirilan))});
        _dokum_al(*s, dizin, QStringLiteral("fis_sayisi_tutmadi"));
        if (!_sorulabilir())
            durdur_satirlar({QStringLiteral("DURDU: ") + cumle + QStringLiteral(" Fiş KESİLMEDİ."),
                             QStringLiteral("  Eksik/fazla ayrıştırma sessizce yanlış kayıt üretir; dosyayı ve Velon ekranını karşılaştırın."),
                             QStringLiteral("  Ekran dökümü: ") + QDir::toNativeSeparators(dizin)});
        yaz(QStringLiteral("  [!] ") + cumle);
        _sor(QStringLiteral("      Yine de devam etmek için Enter (vazgeçmek için Ctrl+C)... "));
    }
}

// The board's baseline: its whole content, hidden lines included, after "Kapat" and once it
// has settled ("Kapat" may only hide an earlier upload's lines, to show them again with Velon's
// next message, or bring the session's earlier lines back onto the board a moment later).
void pano_tabani(GonderimKosusu& r) {
    Surucu& s = *r.s;
    QStringList once = pano_cumleleri(_pano_butun_metni(s));
    const qint64 son = simdi_ms() + sure(PANO_YERLESME_SN * 1000);
    for (;;) {
        uyu(sure(YOKLAMA_MS));
        const QStringList simdi = pano_cumleleri(_pano_butun_metni(s));
        const bool yerlesti = simdi == once;
        once = simdi;
        if (yerlesti || simdi_ms() >= son) break;
    }
    r.taban.pano = once;
    r.taban.dosya_nolari = r.sayim->numaralar;
}

// 14. Close the board; objections Velon already wrote. "Kapat" has done what it does once the
// board shows it: hidden or emptied at once, or, left standing, with the session's earlier
// lines that Velon brings back onto it a moment later. Nothing is read as the board's
// baseline before that (a board that shows nothing of it for the settling while is taken as
// it stands).
void panoyu_kapat(GonderimKosusu& r) {
    Kanit& kanit = r.kanit;
    std::unique_ptr<Surucu>& s = r.s;
    // What the tab shows and what the board holds, hidden lines included.
    const auto pano = [&] { return qMakePair(_pencere_metinleri(*s), _pano_butun_metni(*s)); };
    const auto once = pano();
    bool kapatildi = false;
    try {
        _tikla(*s, QStringLiteral("Kapat"), 5);
        kapatildi = true;
        yaz(QStringLiteral("  [OK] İşlem Takip kapatıldı"));
    } catch (const Durdurma&) {
        throw;
    } catch (...) {
    }
    if (kapatildi) {
        const qint64 son = simdi_ms() + sure(PANO_YERLESME_SN * 1000);
        while (pano() == once && simdi_ms() < son) uyu(sure(YOKLAMA_MS));
    }
    for (const FisSonucu& f : _fis_sonuclari(*s)) {
        if (f.mesaj.isEmpty()) continue;
        yaz(QStringLiteral("  [!] Velon bu fişe itiraz etti: %1 — %2").arg(fis_no(f), f.mesaj));
        kanit.not_et({QStringLiteral("== DOĞRULAMA UYARISI =="), fis_no(f) + QStringLiteral(": ") + f.mesaj});
    }
}

// 15. Select every voucher.
void tumunu_sec(GonderimKosusu& r) {
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    adim(*s, dizin, QStringLiteral("Tümünü Seç"), [&] { _tikla(*s, QStringLiteral("Tümünü Seç")); },
         QStringLiteral("alt çubukta Tümünü Seç'e basın"));
}

// 16. The last question.
void son_soru(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    const std::optional<int>& ayristirilan = r.ayristirilan;
    if (!g.sormadan) {
        yaz(QStringLiteral("  FİŞ KES geri alınamaz: %1 fiş Velon'a işlenecek.")
                .arg(ayristirilan ? QString::number(*ayristirilan) : QStringLiteral("?")));
        _sor(QStringLiteral("  Onaylıyorsanız Enter (vazgeçmek için Ctrl+C)... "));
    }
}

// 17. The board's baseline and the result boxes as they stand, the page keeping the list's rows
// from here on, then exactly one "Fiş Kes".
void fis_kes(GonderimKosusu& r) {
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    KesimTabani& taban = r.taban;
    pano_tabani(r);
    taban.sonuclar = _fis_sonuclari(*s);
    _kesim_kaydini_baslat(*s);
    adim(*s, dizin, QStringLiteral("Fiş Kes"),
         [&] {
             if (_id_tikla(*s, QStringLiteral("fis-kes-btn"), _ADIM_SN)) return;
             // The button stands but refused the click: nothing was cut, nothing is clicked again.
             if (_frame_bul(*s, _css_bulucu(QStringLiteral("#fis-kes-btn")), _css_yoklamasi(QStringLiteral("#fis-kes-btn")))) {
                 _ust_belgeye_don(*s);
                 throw ZamanAsimi(QStringLiteral("'Fiş Kes' düğmesi tıklamayı kabul etmedi"));
             }
             _tikla(*s, QStringLiteral("Fiş Kes"));
         },
         QStringLiteral("sağ alttaki Fiş Kes düğmesine basın"));
}

// The count of this upload's own evidence as it stands: the list's rows (as the page kept them
// when Velon emptied the list after writing them, else their last complete reading) and the
// board's lines written after the press that name this upload's vouchers.
KesimSayisi kanittan_say(const KesimBeklemesi& k, const KesimTabani& taban) {
    std::optional<int> liste;
    if (k.kesim.var()) liste = k.kesim.basarili;
    else if (const BuKesim son = bu_kesim(k.son_liste, taban.sonuclar); son.tamam() || son.basarili > 0) liste = son.basarili;
    // A voucher once seen cut stays cut: a later reading that shows fewer takes none back.
    if (liste && k.iz.satir_goruldu) liste = std::max(*liste, k.iz.sayi());
    return kesim_sayisi(liste, k.pano.sayi(bu_yuklemenin_adlari(taban, k.son_liste)));
}

// The list's rows as they stood last (the final reading, else the last one that held rows).
QList<FisSonucu> son_satirlar(const KesimBeklemesi& k, const QList<FisSonucu>& simdi) {
    return !simdi.isEmpty() ? simdi : k.son_liste;
}

// The session dropped during the cut: the vouchers seen cut before it dropped are in Velon's
// books and the rest are unknown. Their numbers go out as FIS_NOLARI (the card keeps them) and
// the job leaves through the session-dropped exit, which the job strip never repeats by itself
// once the cut has begun.
int kesimde_oturum_dustu(GonderimKosusu& r) {
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    const KesimBeklemesi& b = r.bekleme;
    const int toplam = !r.taban.sonuclar.isEmpty() ? int(r.taban.sonuclar.size()) : r.dosyadaki;
    const QStringList nolar = b.iz.nolar();
    const int gorulen = std::max(b.iz.sayi(), int(nolar.size()));
    _dokum_al(*r.s, dizin, QStringLiteral("kesimde_oturum_dustu"));
    QStringList blok{QStringLiteral("== FİŞ KESME =="),
                     QStringLiteral("OTURUM DÜŞTÜ — oturum düşmeden önce %1/%2 fiş kesildi görüldü")
                         .arg(QString::number(gorulen), QString::number(toplam))};
    if (!nolar.isEmpty()) blok << QStringLiteral("  ") + nolar.join(QStringLiteral(", "));
    kanit.not_et(blok);
    kanit.yaz_(QDir::toNativeSeparators(r.dosya));
    if (!nolar.isEmpty()) yaz(QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", ")));
    _birak(r.s);
    _sebep_bas(QStringLiteral("dustu_giris_sayfasi"));
    const QString gorulen_cumlesi =
        gorulen == 0 ? QStringLiteral("oturum düşmeden önce kesildiği görülen fiş yok (%1 fiş seçiliydi).").arg(toplam)
                     : QStringLiteral("oturum düşmeden önce %1 fişten %2 tanesinin kesildiği görüldü%3.")
                           .arg(QString::number(toplam), QString::number(gorulen),
                                nolar.isEmpty() ? QString() : QStringLiteral(": ") + nolar.join(QStringLiteral(", ")));
    const int kalan = std::max(0, toplam - gorulen);
    QStringList l{QStringLiteral("DURDU: Velon oturumu fiş kesimi sırasında düştü — ") + gorulen_cumlesi};
    if (kalan > 0)
        l << QStringLiteral("  Kalan %1 fişin kesilip kesilmediği görülemedi: Velon'a yeniden girip fişlere bakmadan").arg(kalan)
          << QStringLiteral("  dosyayı yeniden GÖNDERMEYİN — aynı fiş iki kez kesilirse kayıtlar çift olur.");
    l << QStringLiteral("  Ekran dökümü: ") + QDir::toNativeSeparators(dizin);
    for (const QString& satir : l) hata_yaz(satir);
    return OTURUM_GIRIS_YOK;
}

// 18. The cut. Nothing cut only when this upload's own evidence says so: its rows got no
// success and the board wrote no cut after the press (a "0 adet fiş kesildi" line is no cut).
// A session that dropped during the cut gives the session-dropped exit code.
std::optional<int> kesimi_bekle(GonderimKosusu& r) {
    const QString& dosya = r.dosya;
    Kanit& kanit = r.kanit;
    const QString& dizin = r.kanit.dizin;
    std::unique_ptr<Surucu>& s = r.s;
    r.bekleme = _fis_kesim_bekle(*s, r.dosyadaki, r.taban);
    const KesimBeklemesi& kesim = r.bekleme;
    if (kesim.oturum_dustu) return kesimde_oturum_dustu(r);
    const KesimSayisi sayi = kanittan_say(kesim, r.taban);
    if (sayi.sayi && *sayi.sayi == 0) {
        _dokum_al(*s, dizin, QStringLiteral("fis_kes"));
        const QList<FisSonucu> satirlar = son_satirlar(kesim, _kesim_satirlari(*s).satirlar);
        // Velon's sentences of this cut: the boxes that changed after the press.
        const QStringList red = velon_red_mesajlari(bu_kesim(satirlar, r.taban.sonuclar).yeniler);
        const QString neden = kesim.neden.isEmpty() ? QStringLiteral("Velon 0 fiş kesildi dedi") : kesim.neden;
        QStringList blok{QStringLiteral("== FİŞ KESME =="), QStringLiteral("HİÇ FİŞ KESİLMEDİ — ") + neden};
        for (const QString& m : red) blok << QStringLiteral("  ") + m;
        kanit.not_et(blok);
        kanit.yaz_(QDir::toNativeSeparators(dosya));
        if (!red.isEmpty())
            durdur_satirlar({QStringLiteral("DURDU: Velon fişleri KESMEDİ — Velon'un mesajı: ") + red.mid(0, 3).join(QStringLiteral(" · ")),
                             QStringLiteral("  Bağlantı sorunu değil: fişteki bir hesap/alan Velon'da geçersiz. Hesap planını kontrol edip fişi yeniden üretin."),
                             QStringLiteral("  Ekran dökümü: ") + QDir::toNativeSeparators(dizin)});
        durdur_satirlar({QStringLiteral("DURDU: Velon HİÇBİR FİŞİ KESMEDİ — ") + neden + QLatin1Char('.'),
                         QStringLiteral("  Dosya yüklendi ve fişler seçildi, ama Velon sonuç yazmadı."),
                         QStringLiteral("  Sık görülen sebep: o DÖNEM KİLİTLİ olabilir (e-defter/beyan"),
                         QStringLiteral("  gönderilmiş dönemlere fiş kesilemez). Velon'da aynı dosyayı"),
                         QStringLiteral("  elle yükleyip Fiş Kes deyin — Velon'un kendi uyarısı görünür."),
                         QStringLiteral("  Ekran dökümü: ") + QDir::toNativeSeparators(dizin)});
    }
    if (!kesim.neden.isEmpty()) yaz(QStringLiteral("  [!] ") + kesim.neden);
    return std::nullopt;
}

// 19. The results: the board's cut-finished line written after the press, the rows of the
// list, and the numbers Velon gave.
void sonuclari_oku(GonderimKosusu& r) {
    Kanit& kanit = r.kanit;
    std::unique_ptr<Surucu>& s = r.s;
    const KesimTabani& taban = r.taban;
    KesimBeklemesi& b = r.bekleme;
    {
        const qint64 son = simdi_ms() + adli_sinir("SONUC_METNI", SONUC_METNI_SN * 1000);
        for (;;) {
            const QString metin = _pano_butun_metni(*s);
            const QString yeni = yeni_pano_metni(taban.pano, pano_cumleleri(metin));
            b.pano = pano_kesimi(yeni);
            if (b.pano.sayac.son_bitis) {
                kanit.not_et({QStringLiteral("== FİŞ KESME (İşlem Takip) =="), yeni.left(4000)});
                break;
            }
            if (simdi_ms() >= son) {
                yaz(QStringLiteral("  [!] İşlem Takip metni görülemedi — sonuç fiş fiş okunuyor."));
                if (!yeni.isEmpty()) kanit.not_et({QStringLiteral("== FİŞ KESME (İşlem Takip) =="), yeni.left(4000)});
                break;
            }
            uyu(sure(KESIM_YOKLAMA_MS));
        }
    }
    // The rows and the board as they settle: a reading taken while Velon still writes would set
    // one source against the other.
    KesimSatirlari liste = _kesim_satirlari(*s);
    {
        const qint64 son = simdi_ms() + sure(PANO_YERLESME_SN * 1000);
        for (;;) {
            uyu(sure(YOKLAMA_MS));
            const KesimSatirlari l = _kesim_satirlari(*s);
            const PanoKesimi p = pano_kesimi(yeni_pano_metni(taban.pano, pano_cumleleri(_pano_butun_metni(*s))));
            const bool yerlesti = l.satirlar == liste.satirlar && p.nolar == b.pano.nolar && p.hata == b.pano.hata &&
                                  p.sayac.bitis_sayilari == b.pano.sayac.bitis_sayilari;
            liste = l;
            b.pano = p;
            if (yerlesti || simdi_ms() >= son) break;
        }
    }
    b.kesim = bu_kesim(liste.satirlar, taban.sonuclar);
    if (!liste.satirlar.isEmpty()) b.son_liste = liste.satirlar;
    const QList<FisSonucu>& sonuclar = b.son_liste;
    if (!sonuclar.isEmpty()) {
        QStringList blok{!liste.canli ? QStringLiteral("== FİŞ FİŞ SONUÇ (kesim sırasında okunan, Velon listeyi boşalttı) ==")
                                      : QStringLiteral("== FİŞ FİŞ SONUÇ (kalıcı DOM) ==")};
        for (const FisSonucu& f : sonuclar) {
            blok << QStringLiteral("%1 [%2] %3").arg(fis_no(f), f.sinif.isEmpty() ? QStringLiteral("-") : f.sinif, f.mesaj);
            if (f.sinif.contains(QLatin1String("error"))) yaz(QStringLiteral("  [HATA] fiş %1: %2").arg(fis_no(f), f.mesaj));
            if (f.sinif.contains(QLatin1String("warning"))) yaz(QStringLiteral("  [UYARI] fiş %1: %2").arg(fis_no(f), f.mesaj));
        }
        kanit.not_et(blok);
    }
    const KesimSayisi sayi = kanittan_say(b, taban);
    if (!sayi.not_metni.isEmpty()) kanit.not_et({QStringLiteral("== KESİM SAYISI =="), sayi.not_metni});
    if (sayi.uyusmadi) {
        yaz(QStringLiteral("  [!] ") + sayi.not_metni);
    } else if (!sayi.sayi) {
        const QString neden = QStringLiteral("fiş listesi boş ve İşlem Takip'te bu kesimin satırı yok");
        yaz(QStringLiteral("  [!] kesim bu gönderimin kendi kaydından okunamadı: ") + neden);
        kanit.not_et({QStringLiteral("== KESİM DOĞRULANAMADI =="), neden});
    }
    r.kesilen = sayi.sayi;
    // The numbers Velon gave: the list's rows cut, else the board's lines of this upload's vouchers.
    const QStringList pano_nolari = b.pano.bu_yuklemenin(bu_yuklemenin_adlari(taban, b.son_liste));
    QStringList liste_nolari = b.kesim.nolar;
    // The rows seen cut during the wait keep their numbers when the list now shows fewer.
    if (const QStringList gorulen = b.iz.nolar(); b.iz.satir_goruldu && gorulen.size() > liste_nolari.size()) liste_nolari = gorulen;
    // Rows that show no number of their own yield to the board's lines.
    if (liste_nolari.size() < r.kesilen.value_or(0) && pano_nolari.size() > liste_nolari.size()) liste_nolari.clear();
    const auto [nolar, not_metni] = fis_nolari_sec(liste_nolari, pano_nolari, r.dosyadaki);
    if (!not_metni.isEmpty()) {
        yaz(QStringLiteral("  [!] ") + not_metni);
        kanit.not_et({QStringLiteral("== FİŞ NO KAYNAĞI =="), not_metni});
    }
    if (!nolar.isEmpty() && r.kesilen && *r.kesilen > 0) yaz(QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", ")));
}

// 20. Close the result window: after the cut a failure is only a warning.
void sonuc_penceresini_kapat(GonderimKosusu& r) {
    const QString& dosya = r.dosya;
    const Kanit& kanit = r.kanit;
    std::unique_ptr<Surucu>& s = r.s;
    QString& kanit_yolu = r.kanit_yolu;
    try {
        _tikla(*s, QStringLiteral("Kapat"));
        yaz(QStringLiteral("  [OK] sonuç penceresini kapat"));
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        yaz(QStringLiteral("  [!] sonuç penceresini kapat: %1").arg(hata_yazisi(e)));
    }
    kanit_yolu = kanit.yaz_(QDir::toNativeSeparators(dosya));
}

// 21. The verdict.
void karar(GonderimKosusu& r) {
    const int& dosyadaki = r.dosyadaki;
    const std::optional<int>& ayristirilan = r.ayristirilan;
    const std::optional<int>& kesilen = r.kesilen;
    const QString& kanit_yolu = r.kanit_yolu;
    GonderimSonucu& sonuc = r.sonuc;
    sonuc = gonderim_sonucu(kesilen, ayristirilan, dosyadaki);
    yaz();
    for (const QString& l : sonuc.satirlar) yaz(l);
    yaz(QStringLiteral("Kanıt dosyası: ") + QDir::toNativeSeparators(kanit_yolu));
}

// 22. Leave Velon as found.
void velonu_birak(GonderimKosusu& r) {
    const GonderIstegi& g = r.g;
    std::unique_ptr<Surucu>& s = r.s;
    KendiTarayicisi& kendi = r.kendi;
    const QString& onceki_banner = r.onceki_banner;
    const bool& gecildi = r.gecildi;
    if (g.bagli) {
        if (gecildi && !onceki_banner.isEmpty() && !_kat(onceki_banner).contains(_kat(g.firma))) {
            const QString geri = banner_firmasi(onceki_banner);
            if (!geri.isEmpty()) {
                try {
                    _firma_sec_yap(*s, geri, {}, {});
                    yaz(QStringLiteral("  [OK] oturumdaki firma geri alındı: ") + geri);
                } catch (const Durdurma&) {
                    throw;
                } catch (...) {
                    yaz(QStringLiteral("  [!] ÖNCEKİ FİRMA GERİ ALINAMADI — Velon'da şu an"));
                    yaz(QStringLiteral("      '%1' seçili. Kendi sekmenizde firmayı").arg(g.firma));
                    yaz(QStringLiteral("      kontrol edin."));
                }
            }
        }
        try {
            const QStringList p = s->pencereler();
            if (!p.isEmpty()) s->pencereye_gec(p.first());
        } catch (...) {
        }
        _birak(s);
        yaz(QStringLiteral("Velon pencereniz açık kaldı — bir sonraki gönderim için hazır."));
    } else if (g.gizli) {
        tarayiciyi_kapat(s, kendi);
    } else {
        _birak(s);
        yaz(QStringLiteral("Tarayıcı AÇIK bırakıldı — kontrol edip kendiniz kapatabilirsiniz."));
    }
}
} // namespace

int gonder(const GonderIstegi& g) {
    Kipler& kip = kipler();
    kip.SORMADAN = g.sormadan;
    kip.GIZLI = g.gizli;
    kip.CAPTCHA_KOPRUSU = g.captcha_koprusu;

    GonderimKosusu r(g, kip);
    on_denetim(r);
    kosu_klasoru(r);
    if (const std::optional<int> kod = velon_penceresi(r)) return *kod;
    bulunan_firma(r);
    hesap_kaniti(r);
    hesap_ve_liste(r);
    if (const std::optional<int> kod = firmaya_gec(r)) return *kod;
    banner_ve_vergi_no(r);
    if (const std::optional<int> kod = aktarim_ekrani(r)) return *kod;
    dosya_yukle(r);
    ayristirma_bekle(r);
    fis_listesi(r);
    capraz_denetim(r);
    panoyu_kapat(r);
    tumunu_sec(r);
    son_soru(r);
    fis_kes(r);
    if (const std::optional<int> kod = kesimi_bekle(r)) return *kod;
    sonuclari_oku(r);
    sonuc_penceresini_kapat(r);
    karar(r);
    velonu_birak(r);
    return r.sonuc.kod;
}

} // namespace velon_robot
