/*
 * Builds the output panel of a firm: it reads the produced voucher files, decides which to show,
 * and draws a card for each with buttons to send, re-produce, archive, download and open. The
 * choice is made by plain functions that turn a CiktiGirdisi into a CiktiGorunumu without touching
 * a widget; yenile reads the input, calls them and rebuilds the list from nothing. Most actions
 * end in another yenile, so cards are not patched in place. A send passes its checks in _gonder
 * and runs in the job strip, whose signals come back to the record kept in gonderim. The rest
 * folds the panel to an upright button and moves its content into a drawer when the splitter has
 * too little room.
 */
#include "Arayuz/firma/parca_ciktilar.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Arayuz/velon/diyalog_velon_gonder.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace arayuz {

namespace fm = cekirdek::firma;
namespace sd = cekirdek::sablon_deposu;
namespace gd = cekirdek::gecmis_deposu;
namespace vg = cekirdek::velon_gonder;

namespace {

const QString GONDER_IPUCU = QStringLiteral(
    "Fiş dosyasını açık Velon oturumunuza otomatik yükler (Excel Veri Aktarımı → Fiş Kes). Açık Velon oturumunuza "
    "bağlanır — giriş yapmaz, captcha çıkmaz; Fiş Kes sizin onayınızla basılır.");
const QString ARSIV_IPUCU = QStringLiteral(
    "Fiş dosyasını bu panelden kaldırır — DOSYA SİLİNMEZ, diskte ve fiş klasöründe durur. Üstteki 'Geçmiş' "
    "düğmesinden 'Çalışma Alanına Geri Al' ile geri getirirsiniz.");
const QString AC_IPUCU = QStringLiteral(
    "Excel'de açar. Elle düzeltme yapacaksanız doğru dosya budur. Hesap kararlarını kalıcı yapmak için Ekstre "
    "sekmesinde 'Kaydet ve Hafızaya Al' kullanın.");
const QString KLASOR_IPUCU = QStringLiteral(
    "Kullanıcı Şablonları klasörünü açar: üretilen her fişin banka adıyla adlandırılmış kopyası ve eski sürümleri "
    "burada durur.\nElle düzeltme BURADA değil, sonuç panelindeki 'Velon Dosyasını Aç' ile açılan çalışma dosyasında "
    "yapılır.");
const QString GECMIS_IPUCU = QStringLiteral(
    "Geçmişe alınmış fiş dosyaları. Geçmişe alınan dosya bu panelde görünmez; 'Çalışma Alanına Geri Al' onu geri "
    "getirir. Dosya SİLİNMEZ — diskte ve fiş klasöründe durur.\n\nBir fiş dosyasını geçmişe almak için kartındaki "
    "'Geçmişe Al' düğmesine basın.");
// These two words are compared with a record's velon field and written to the upload ledger, so
// changing the text would cut the panel off from marks already stored.
const QString YUKLENDI = QStringLiteral("yuklendi");
const QString BEKLIYOR = QStringLiteral("bekliyor");
const QString ISARET_YOK = QStringLiteral(
    "İşaret kaydedilemedi: işlem defterinde bu dönemin kaydı bulunamadı ya da zaten bu durumda.");
const QString YER_GRI = QStringLiteral("#8c959f");

// The key of a file in the archive set, the upload ledger and kesimi_yarim. The directory is
// dropped, so two records of one firm with the same file name share one archive state and one send
// history.
QString anahtar(const fm::Cikti& k) { return QFileInfo(k.yol).fileName(); }

// Voucher numbers for a sentence: the first ten, then how many more.
QString nolar_metni(const QStringList& nolar) {
    constexpr int EN_COK = 10;
    // With 13 numbers this gives the first ten and then " … (+3)"; with ten or fewer nothing is
    // added.
    QString m = nolar.mid(0, EN_COK).join(QStringLiteral(", "));
    if (nolar.size() > EN_COK) m += QStringLiteral(" … (+%1)").arg(nolar.size() - EN_COK);
    return m;
}

// "Velon 3 fiş kesti: V0001, V0002, V0003" for an earlier send; what is known of it.
QString kesilenler_metni(const OncekiGonderim& o) {
    // Without a known count the result is empty, and the callers test for that to choose their own
    // wording. A count without numbers still gives "Velon 3 fiş kesti", with no colon after it.
    if (!o.fis_sayisi) return {};
    QString m = QStringLiteral("Velon %1 fiş kesti").arg(*o.fis_sayisi);
    if (!o.nolar.isEmpty()) m += QStringLiteral(": ") + nolar_metni(o.nolar);
    return m;
}

// Reads a ledger record without trusting its shape: a missing field or one that is not an array
// gives an empty list, and elements that are empty or not strings are skipped. The list can
// therefore be shorter than the stored array, which matters where its size is used as a voucher
// count.
QStringList json_metinleri(const altyapi::Json& kayit, const char* ad) {
    QStringList l;
    if (!kayit.is_object() || !kayit.contains(ad) || !kayit[ad].is_array()) return l;
    for (const auto& e : kayit[ad])
        if (e.is_string() && !e.get<std::string>().empty()) l << QString::fromStdString(e.get<std::string>());
    return l;
}

QString json_metni(const altyapi::Json& j, const char* ad) {
    return j.is_object() && j.contains(ad) && j[ad].is_string() ? QString::fromStdString(j[ad].get<std::string>()) : QString();
}

// The states that bring the "Yeniden Üret" button and a question before a download. EKSIK is not
// among them: such a file downloads without a question, and its send is offered through the card's
// menu.
bool hazir_degil(const fm::Cikti& k) { return k.durum == fm::BAYAT || k.durum == fm::HATALI; }

// The focus over a list: the kept records and the two removed counts.
struct Odak {
    QList<fm::Cikti> kalan;
    int modul = 0;
    int hesap = 0;
};

// Tells whether the account focus may filter at all. A module whose groups hold none of banka, kmh
// and pos ignores it, otherwise an account picked on the bank page would empty that module's list.
// No group set at all means no module limit, and then the account focus applies.
bool hesap_anlamli(const CiktiGirdisi& g) {
    if (g.hesap_odagi.isEmpty() || g.tumu) return false;
    const auto gr = sd::modul_gruplari(g.modul_odagi);
    if (!gr) return true;
    return gr->contains(QStringLiteral("banka")) || gr->contains(QStringLiteral("kmh")) ||
           gr->contains(QStringLiteral("pos"));
}

// The module is tested before the account and a record leaves at the first test it fails, so it is
// counted once. Of 10 records with 4 outside the module and 3 of the rest on another account,
// kalan holds 3, modul is 4 and hesap is 3. With g.tumu both tests are off and the whole list
// stays.
Odak odakla(const QList<fm::Cikti>& liste, const CiktiGirdisi& g) {
    Odak o;
    const auto gr = g.tumu ? std::nullopt : sd::modul_gruplari(g.modul_odagi);
    const bool hesapla = hesap_anlamli(g);
    for (const auto& k : liste) {
        if (gr && !sd::modulde_gorunur(g.modul_odagi, k.sozluk())) {
            ++o.modul;
            continue;
        }
        if (hesapla && k.hesap != g.hesap_odagi) {
            ++o.hesap;
            continue;
        }
        o.kalan << k;
    }
    return o;
}

QLabel* etiket(const QString& metin, QWidget* ust, const QString& ad = {}) {
    auto* l = new QLabel(metin, ust);
    if (!ad.isEmpty()) l->setObjectName(ad);
    l->setWordWrap(true);
    // Card texts carry bank names, file summaries and error sentences; as plain text, an angle
    // bracket in them is shown and not read as markup.
    l->setTextFormat(Qt::PlainText);
    // Narrowable, and still as high as its wrapped text needs.
    QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    l->setSizePolicy(p);
    l->setMinimumWidth(0);
    return l;
}

// An empty colour leaves the label without a style sheet of its own, so the colour that the
// application's style gives its object name stays in force.
void yazi_bicimi(QLabel* l, qreal punto, int agirlik, const QString& renk) {
    QFont f = l->font();
    f.setPointSizeF(punto);
    f.setWeight(QFont::Weight(agirlik));
    l->setFont(f);
    if (!renk.isEmpty()) l->setStyleSheet(QStringLiteral("color: %1;").arg(renk));
}

QPushButton* kucuk_dugme(const QString& metin, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setObjectName(QStringLiteral("kucuk"));
    return b;
}

// The upload line: a flat text button whose text wraps in a narrow panel instead of being cut.
class SatirDugmesi : public QPushButton {
public:
    SatirDugmesi(const QString& metin, QWidget* ust) : QPushButton(metin, ust) {
        QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        setMinimumWidth(0);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        // The rectangle is far higher than any text so that wrapping alone decides the height, and
        // a width of zero is raised to one. The flags must match those in paintEvent: if one side
        // wrapped differently, the last line would be cut or leave a gap.
        return fontMetrics().boundingRect(QRect(0, 0, std::max(w, 1), 100000), Qt::TextWordWrap, text()).height() + 2;
    }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 2, fontMetrics().height() + 2}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height() + 2}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

const QString KATLI_IPUCU = QStringLiteral(
    "Bu pencere genişliğinde çıktılar paneli katlı: tıklayınca fiş dosyaları sayfanın üstünde açılır (Esc kapatır).");

// The folded panel's button: its caption written upright, as narrow as one line of text.
class DikeyDugme : public QToolButton {
public:
    using QToolButton::QToolButton;
    // Width and height change places because the caption stands upright: a font 16 high and a
    // caption 90 wide ask for 30 by 118. The width hangs on the font alone, so a longer caption
    // makes the button taller, not wider.
    QSize sizeHint() const override {
        const QFontMetrics fm = fontMetrics();
        return {fm.height() + 14, fm.horizontalAdvance(text()) + 28};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionToolButton o;
        initStyleOption(&o);
        // The style draws just the frame with its hover and checked look. Left in the option, the
        // text and icon would be painted a second time, lying flat under the upright caption.
        o.text.clear();
        o.icon = QIcon();
        p.drawComplexControl(QStyle::CC_ToolButton, o);
        // Moving the origin to the bottom left and turning by -90 degrees makes the x axis run up
        // the widget. That is why the text rectangle below takes height() as its width and width()
        // as its height.
        p.translate(0, height());
        p.rotate(-90);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// A card frame that opens its context menu on the right mouse button.
class KartCercevesi : public QFrame {
public:
    // Set by _kart_kur for records with an upload mark key. Left empty, the event goes to QFrame,
    // which does not accept it, so it passes on to the parent widget.
    std::function<void(const QPoint&)> menu;
    using QFrame::QFrame;

protected:
    void contextMenuEvent(QContextMenuEvent* olay) override {
        if (menu) {
            menu(olay->globalPos());
            olay->accept();
        } else {
            QFrame::contextMenuEvent(olay);
        }
    }
};

} // namespace

// ---- Pure parts ----

QString cikti_arama_anahtari(const fm::Cikti& k) {
    // The query goes through the same fm::arama_anahtari in cikti_gorunumu, so both sides are
    // normalised alike before contains compares them. A field added here becomes searchable at
    // once.
    return fm::arama_anahtari(QStringList{k.yayin_adi, k.etiket, k.banka_adi, k.donem, k.ozet, k.hesap, k.hesap_kodu}
                                  .join(QLatin1Char(' ')));
}

// An unknown or empty state ends in the last line and comes back as TAZELIK_BILINMIYOR, not as the
// text passed in. Each badge is a sign, one space and the words; durum_satiri cuts at that first
// space and depends on it.
RozetBilgisi rozet(const QString& durum) {
    if (durum == fm::TAZE) return {fm::TAZE, QStringLiteral("✔ Güncel"), QString::fromLatin1(bicim::RENK_OK)};
    if (durum == fm::BAYAT) return {fm::BAYAT, QStringLiteral("⟳ Yeniden üretin"), QString::fromLatin1(bicim::RENK_UYARI)};
    if (durum == fm::HATALI)
        return {fm::HATALI, QStringLiteral("× Denetimden geçmedi"), QString::fromLatin1(bicim::RENK_HATA)};
    if (durum == fm::EKSIK) return {fm::EKSIK, QStringLiteral("● Tamamlanmadı"), QString::fromLatin1(bicim::RENK_UYARI)};
    return {fm::TAZELIK_BILINMIYOR, QStringLiteral("? Durum bilinmiyor"), QString::fromLatin1(bicim::RENK_SOLUK)};
}

// The bank name wins over etiket and the account follows when there is one, giving "Banka ·
// Hesap". With all three empty the card still gets a title, the fixed word.
QString kart_basligi(const fm::Cikti& k) {
    const QString ad = !k.banka_adi.isEmpty() ? k.banka_adi : k.etiket;
    QStringList p;
    if (!ad.isEmpty()) p << ad;
    if (!k.hesap.isEmpty()) p << k.hesap;
    return p.isEmpty() ? QStringLiteral("Şablon") : p.join(QStringLiteral(" · "));
}

QString kart_alt_basligi(const fm::Cikti& k) {
    // A period is stored as start and end joined by an underscore, so "A_B" is shown as "A – B".
    // The copy is needed because replace changes the string it is called on and the record is
    // const.
    QString s = k.donem.isEmpty() ? QStringLiteral("dönem bilgisi yok") : QString(k.donem).replace(QLatin1Char('_'), QStringLiteral(" – "));
    if (!k.ozet.isEmpty()) s += QStringLiteral(" · ") + k.ozet;
    return s;
}

QString durum_satiri(const fm::Cikti& k) {
    const QString r = rozet(k.durum).rozet;
    // A description that opens with the badge's own word ("Tamamlanmadı — …") says it once.
    const QString kelime = r.section(QLatin1Char(' '), 1) + QStringLiteral(" — ");
    // From the badge "● Tamamlanmadı" the word is "Tamamlanmadı — ". A description starting with
    // exactly that loses it, and any other description is kept whole.
    const QString aciklama = k.aciklama.startsWith(kelime) ? k.aciklama.mid(kelime.size()) : k.aciklama;
    QString s = r + QStringLiteral(" — ") + aciklama;
    if (k.surum_sayisi > 0) s += QStringLiteral("  ·  %1 eski sürüm saklı").arg(k.surum_sayisi);
    return s;
}

// Turns a failed copy or open into one sentence for the user. The tests run from the most specific
// type to the plain std::exception: a file system error gets the "open in Excel" hint when its
// code fits, a CumleliHata brings its own sentence, and for the rest what() is read as UTF-8.
QString dosya_hata_cumlesi(const std::exception& e, const QString& dosya_adi, const QString& eylem) {
    if (const auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        const auto kod = f->code();
        // The bare number is accepted only together with the system category and on Windows,
        // because the same value means something else on another platform or in another category.
        if (kod == std::errc::permission_denied || kod == std::errc::operation_not_permitted ||
            (kod.category() == std::system_category() && kod.value() == 32 && QSysInfo::productType() == QLatin1String("windows")))
            return QStringLiteral("%1 — dosya Excel'de açık: %2 · kapatıp tekrar deneyin.").arg(eylem, dosya_adi);
        // File system messages are read in the local 8-bit encoding, unlike the UTF-8 used for the
        // last case below. The library's English prefix is removed so that the sentence starts
        // with the cause.
        QString metin = QString::fromLocal8Bit(f->what());
        metin.remove(QStringLiteral("filesystem error: "));
        return QStringLiteral("%1: %2").arg(eylem, metin);
    }
    if (const auto* c = dynamic_cast<const cekirdek::CumleliHata*>(&e)) return QStringLiteral("%1: %2").arg(eylem, c->cumle());
    return QStringLiteral("%1: %2").arg(eylem, QString::fromUtf8(e.what()));
}

// The text shown while a firm has no file at all: how to produce the first one from where the user
// stands. Whole-firm mode counts as no module and gives the bank line, plus the Z line when Z
// definitions exist. The Z counts come filled only in this situation, see _girdi_oku.
QString rehber_metni(const CiktiGirdisi& g) {
    QStringList satirlar;
    if (g.isletme) {
        satirlar << QStringLiteral(
            "· Z RAPORU GİRİŞİ: Z RAPORU GİRİŞİ sekmesinde 'Hızlı Fiş CSV'si Üret' — CSV Velon'un Hızlı Fiş ekranından "
            "aktarılır.");
    } else {
        const QString m = g.tumu ? QString() : g.modul_odagi;
        if (m == QLatin1String("pos")) {
            satirlar << QStringLiteral(
                "· POS: POS tanımlı hesapta 'Aktarımı Çalıştır' POS fişini de üretir; POS sekmesinden tek başına da üretilir.");
        } else if (m == QLatin1String("fatura")) {
            satirlar << QStringLiteral(
                "· FATURA: Fatura Merkezi'nde faturaları getirip hesaplarını tamamlayın, sonra Alış / Satış sekmesindeki "
                "'Fiş Oluştur' ile aya bir fiş üretilir; fiş buraya düşer.");
        } else if (m == QLatin1String("serbest")) {
            satirlar << QStringLiteral("· SERBEST FİŞ: belgeleri ekleyip 'Aktarımı Çalıştır' deyin.");
        } else if (m == QLatin1String("hesap")) {
            satirlar << QStringLiteral("· HESAP KONTROLÜ: kasa muavinini kontrol edip 'Fişleri Oluştur…' deyin.");
        } else {
            if (m.isEmpty() || m == QLatin1String("banka"))
                satirlar << QStringLiteral(
                    "· BANKA: BANKALAR sekmesinde hesabı seçip 'Aktarımı Çalıştır' deyin — fiş dosyası üretilir ve burada "
                    "listelenir.");
            if ((m.isEmpty() || m == QLatin1String("z")) && g.z_tanimi) {
                QString ek;
                // Approved records win over the others: 3 approved and 2 flagged gives "3 onaylı
                // kayıt hazır" and the 2 are not mentioned. With neither, the sentence ends in a
                // full stop.
                if (g.z_onayli > 0)
                    ek = QStringLiteral(" — %1 onaylı kayıt hazır.").arg(g.z_onayli);
                else if (g.z_diger > 0)
                    ek = QStringLiteral(" — %1 kayıt İŞARETLİ; 'İşaretli Kayıtları Aç…' ile gözden geçirin.").arg(g.z_diger);
                satirlar << QStringLiteral("· Z RAPORU: Z RAPORU sekmesinde 'Z Fişini Üret'") + (ek.isEmpty() ? QStringLiteral(".") : ek);
            } else if (m == QLatin1String("z")) {
                satirlar << QStringLiteral("· Z RAPORU: önce 'Z Tanımları…' ile hesapları tanımlayın.");
            }
        }
    }
    return QStringLiteral("Henüz üretilmiş fiş dosyası yok.\n\n") + satirlar.join(QLatin1Char('\n'));
}

// The whole decision of what the panel shows, free of widgets and of reads from disk except for
// the programme name in the settings. The order of the steps matters: archived files leave first,
// then the focus, then the search or the limit, and the counts gathered on the way choose the
// texts and buttons further down.
CiktiGorunumu cikti_gorunumu(const CiktiGirdisi& g) {
    CiktiGorunumu v;
    // 1. Archive.
    QList<fm::Cikti> acik, arsivde;
    for (const auto& k : g.kayitlar) (g.arsivli.contains(anahtar(k)) ? arsivde : acik) << k;
    v.arsivde_gizli = int(arsivde.size());
    // The archive is put through the same focus as the open files. This lets the note tell
    // "everything that belongs here is archived" from "nothing was produced here yet", although
    // both leave the list empty.
    v.arsiv_kapsamda = int(odakla(arsivde, g).kalan.size());
    // 2. Focus.
    Odak o = odakla(acik, g);
    v.modul_gizli = o.modul;
    v.hesap_gizli = o.hesap;
    // 3. Search, 4. limit.
    const QString aranan = fm::arama_anahtari(g.arama.trimmed());
    // A search looks through everything the focus left and is not cut at SON_N, so an older file
    // can be found by typing.
    if (!aranan.isEmpty()) {
        for (const auto& k : o.kalan)
            if (cikti_arama_anahtari(k).contains(aranan)) v.gorunen << k;
    } else {
        // Without a search the first SON_N records are kept. The hint below calls these the latest
        // ones, so the records must arrive with the newest first.
        v.gorunen = g.tumu ? o.kalan : o.kalan.mid(0, SON_N);
    }

    const QString modul_adi = sd::modul_adi(g.modul_odagi);
    // A focus becomes a reason only when it really hid something. The reasons later decide the
    // button's caption, its hint and which note appears, so a focus that hid nothing must not be
    // named here.
    if (!g.hesap_odagi.isEmpty() && v.hesap_gizli > 0)
        v.sebepler << QStringLiteral("Yalnız %1 hesabının fiş dosyaları listeleniyor.").arg(g.hesap_odagi);
    if (!g.tumu && !modul_adi.isEmpty() && v.modul_gizli > 0)
        v.sebepler << QStringLiteral("Yalnız %1 modülünün çıktıları listeleniyor (açık olduğunuz sekme).").arg(modul_adi);

    // N counts every file of the firm, V those shown and A those archived. For 12 files with 2
    // archived and 6 shown, gizli below is 4 and the button offers the other number, N - A = 10.
    const int N = int(g.kayitlar.size()), V = int(v.gorunen.size()), A = v.arsivde_gizli;
    if (g.firma.isEmpty()) {
        v.alt_baslik = QStringLiteral("Bir firma açın — üretilen fiş dosyaları burada listelenir.");
    } else {
        v.alt_baslik = g.firma + QStringLiteral(" — ") + QStringLiteral("%1 fiş dosyası").arg(N);
        if (A > 0) v.alt_baslik += QStringLiteral(" · %1 tanesi geçmişte").arg(A);
        if (!g.tumu && !modul_adi.isEmpty() && v.modul_gizli > 0) v.alt_baslik += QStringLiteral(" · yalnız ") + modul_adi;
        v.alt_baslik += QStringLiteral(" · %1 biçimi").arg(cekirdek::ayarlar::uretim_programi_adi());
    }
    // Measured on all files and not on the shown ones, so the box does not vanish under the user's
    // cursor when a search or a focus shortens the list.
    v.arama_gorunur = !g.firma.isEmpty() && N > SON_N;
    const int gizli = std::max(0, N - A - V);
    // During a search the missing files are the ones that did not match, which is no reason to
    // offer the whole firm; the button stays away until the box is empty.
    if (gizli > 0 && g.arama.trimmed().isEmpty()) {
        QStringList nedenler = v.sebepler;
        // No reason here means that the limit alone hid the files, and the caption says "show
        // all". If a focus had a part in it, the caption speaks of the whole firm instead.
        if (nedenler.isEmpty()) {
            v.tumu_metni = QStringLiteral("Tümünü Göster (%1)").arg(N - A);
            nedenler << QStringLiteral("En son üretilen %1 fiş dosyası gösteriliyor; %2 tanesi gizli.").arg(SON_N).arg(gizli);
        } else {
            v.tumu_metni = QStringLiteral("Firmanın Tümü (%1)").arg(N - A);
        }
        v.tumu_ipucu = nedenler.join(QLatin1Char('\n')) + QStringLiteral("\n\nBu düğme firmanın BÜTÜN fiş dosyalarını gösterir.");
        v.tumu_gorunur = true;
    }
    v.hepsini_indir_gorunur = V > 1;
    v.hepsini_indir_metni = QStringLiteral("Hepsini İndir (%1 dosya)").arg(V);
    // Raises "Geçmiş" to the main button when the list is empty without a search although the firm
    // has archived files, as that is then the way to them.
    v.gecmis_birincil = !g.firma.isEmpty() && N > 0 && V == 0 && A > 0 && g.arama.trimmed().isEmpty();

    if (!g.firma.isEmpty() && N == 0) {
        v.not_metni = rehber_metni(g);
    } else if (!g.firma.isEmpty() && V == 0) {
        // The branches run from the user's own doing to the general case: a search without a
        // match, then everything in scope archived, then an account and at last a module with no
        // files. A later branch relies on the earlier ones having failed, so their order cannot be
        // changed freely.
        if (!g.arama.trimmed().isEmpty())
            v.not_metni = QStringLiteral("'%1' ile eşleşen fiş dosyası yok — aramayı temizleyin.").arg(g.arama.trimmed());
        else if (v.arsiv_kapsamda > 0 && v.sebepler.isEmpty())
            v.not_metni = QStringLiteral(
                              "Bu firmanın %1 fiş dosyasının tamamı GEÇMİŞ'e alınmış — çalışma listesinde görünmezler.\n"
                              "Yukarıdaki 'Geçmiş' düğmesinden 'Çalışma Alanına Geri Al' ile geri getirebilirsiniz; "
                              "dosyalar silinmedi.")
                              .arg(v.arsiv_kapsamda);
        else if (v.arsiv_kapsamda > 0)
            v.not_metni = QStringLiteral(
                              "Burada listelenecek %1 fiş dosyasının tamamı GEÇMİŞ'e alınmış (%2)\n'Geçmiş' düğmesinden "
                              "geri alabilir ya da 'Firmanın Tümü' ile öteki hesap ve modüllerin dosyalarına "
                              "bakabilirsiniz.")
                              .arg(v.arsiv_kapsamda)
                              .arg(v.sebepler.join(QLatin1Char(' ')));
        else if (hesap_anlamli(g))
            v.not_metni = QStringLiteral(
                              "%1 hesabının henüz üretilmiş fiş dosyası yok — 'Firmanın Tümü' ile öteki hesapları ve "
                              "modülleri görebilirsiniz.")
                              .arg(g.hesap_odagi);
        else if (!g.tumu && !modul_adi.isEmpty())
            v.not_metni = QStringLiteral(
                              "%1 modülünün henüz üretilmiş fiş dosyası yok.\nBu firmada başka modüllerin dosyaları var; "
                              "'Firmanın Tümü' ile hepsini görebilirsiniz.")
                              .arg(modul_adi);
        else
            v.not_metni = QStringLiteral("Bu süzgeçle fiş dosyası bulunamadı — aramayı temizleyin.");
    }
    return v;
}

// ---- The panel ----

std::function<QString(const QString&, const QString&)>& CiktilarPaneli::kopyalayici() {
    // One function for the whole process, handed out by reference. Assigning to it replaces the
    // copy step of every panel, and both indir and hepsini_indir go through it. It returns the
    // path of the copy it made or throws.
    static std::function<QString(const QString&, const QString&)> k = [](const QString& kaynak, const QString& ad) {
        return indir_kopyala(kaynak, ad);
    };
    return k;
}

CiktilarPaneli::CiktilarPaneli(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("ciktilar"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    // All visible content lives in this one widget, so folding has a single thing to move: it sits
    // either in the panel's own layout or in the drawer's.
    icerik = new QWidget(this);
    icerik->setObjectName(QStringLiteral("ciktilarIcerik"));
    dis->addWidget(icerik);
    dugme_katli = new DikeyDugme(this);
    dugme_katli->setObjectName(QStringLiteral("ciktilarKatli"));
    dugme_katli->setToolTip(KATLI_IPUCU);
    dugme_katli->setCheckable(true);
    dugme_katli->setCursor(Qt::PointingHandCursor);
    dugme_katli->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #bcd6de; border-radius: 6px; background: #f3f7f8; color: %1; font-weight: 600; }"
        "QToolButton:hover, QToolButton:checked { background: #e2eef1; border-color: %1; }")
                                   .arg(QString::fromLatin1(bicim::VURGU)));
    dugme_katli->hide();
    auto* katli_duzen = new QHBoxLayout;
    katli_duzen->setContentsMargins(4, 10, 4, 8);
    katli_duzen->addWidget(dugme_katli, 0, Qt::AlignTop);
    dis->addLayout(katli_duzen);
    cekmece = new QFrame(this);
    cekmece->setObjectName(QStringLiteral("ciktilarCekmecesi"));
    // Opaque over the page: the window's own ground under the panel's content.
    cekmece->setStyleSheet(QStringLiteral("QFrame#ciktilarCekmecesi { background: %1; border: 1px solid #bcd6de; border-right: none; }")
                               .arg(palette().color(QPalette::Window).name()));
    auto* cd = new QVBoxLayout(cekmece);
    cd->setContentsMargins(0, 0, 0, 0);
    cekmece->hide();
    // This Esc works while the focus is inside the drawer, so it does not take the key from the
    // rest of the window. cekmeceyi_ac gives the content the focus for this reason.
    auto* kapat = new QShortcut(QKeySequence(Qt::Key_Escape), cekmece, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(kapat, &QShortcut::activated, this, [this] { cekmeceyi_ac(false); });
    // The button is checkable and clicked brings its new state, so the first click opens the
    // drawer and the next one closes it.
    connect(dugme_katli, &QToolButton::clicked, this, [this](bool ac) { cekmeceyi_ac(ac); });

    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(8, 10, 8, 8);
    d->setSpacing(6);
    baslik = new QLabel(QStringLiteral("Çıktılar"), icerik);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);

    // "Klasör" and "Geçmiş (N)" wrap to a second row rather than be cut.
    dugme_klasor = kucuk_dugme(QStringLiteral("Klasör"), icerik);
    dugme_klasor->setIcon(bicim::font_ikon(0xE838, 10));
    dugme_klasor->setToolTip(KLASOR_IPUCU);
    dugme_gecmis = kucuk_dugme(QStringLiteral("Geçmiş"), icerik);
    dugme_gecmis->setToolTip(GECMIS_IPUCU);
    auto* serit = new bicim::SaranDugmeler({dugme_klasor, dugme_gecmis}, icerik, false, true);
    serit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    serit->setMinimumWidth(0);
    d->addWidget(serit);

    alt_baslik = etiket(QString(), icerik, QStringLiteral("altbaslik"));
    d->addWidget(alt_baslik);
    arama = new QLineEdit(icerik);
    arama->setPlaceholderText(QStringLiteral("Fiş dosyalarında ara…"));
    arama->setClearButtonEnabled(true);
    arama->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    arama->setMinimumWidth(0);
    d->addWidget(arama);
    dugme_tumu = kucuk_dugme(QString(), icerik);
    dugme_hepsini_indir = kucuk_dugme(QString(), icerik);
    bicim::daraltilabilir({dugme_tumu, dugme_hepsini_indir});
    d->addWidget(dugme_tumu);
    d->addWidget(dugme_hepsini_indir);

    kaydirma = new QScrollArea(icerik);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_kabi = new QWidget(kaydirma);
    _liste = new QVBoxLayout(liste_kabi);
    _liste->setContentsMargins(0, 0, 0, 0);
    _liste->setSpacing(6);
    // The stretch stays the last item and pushes the cards to the top. yenile inserts at positions
    // counted from 0, in front of it.
    _liste->addStretch(1);
    kaydirma->setWidget(liste_kabi);
    bicim::kaydirmali_daralt({kaydirma});
    d->addWidget(kaydirma, 1);

    is_seridi = new VelonIsSeridi(icerik);
    d->addWidget(is_seridi);

    connect(is_seridi, &VelonIsSeridi::bilgi, this, &CiktilarPaneli::bilgi);
    connect(is_seridi, &VelonIsSeridi::is_durumu, this, &CiktilarPaneli::is_durumu);
    connect(is_seridi, &VelonIsSeridi::bitti, this, &CiktilarPaneli::_gonderim_bitti);
    connect(is_seridi, &VelonIsSeridi::kimlik_ogrenildi, this, &CiktilarPaneli::_kimlik_ogrenildi);
    // goster empties the box while firma still names the old firm. The flag keeps that from
    // starting a refresh for a firm that is about to be left.
    connect(arama, &QLineEdit::textChanged, this, [this] {
        if (!_arama_sessiz) yenile();
    });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] {
        _tumu = true;
        yenile();
    });
    connect(dugme_hepsini_indir, &QPushButton::clicked, this, &CiktilarPaneli::hepsini_indir);
    connect(dugme_klasor, &QPushButton::clicked, this, &CiktilarPaneli::depo_ac);
    connect(dugme_gecmis, &QPushButton::clicked, this, &CiktilarPaneli::gecmis_ac);
    yenile();
}

CiktilarPaneli::~CiktilarPaneli() {
    // The drawer stands in the window while the panel is folded: it goes with the panel.
    if (cekmece && cekmece->parent() != this) delete cekmece;
}

QSize CiktilarPaneli::sizeHint() const {
    // While folded, the minimum width is the one set by setFixedWidth, so the hint agrees with the
    // width the panel is held at.
    if (_katli) return {minimumWidth(), QWidget::sizeHint().height()};
    return {340, QWidget::sizeHint().height()};
}

// ---- Folding ----

int CiktilarPaneli::_verilebilir_genislik() const {
    auto* s = qobject_cast<QSplitter*>(parentWidget());
    if (!s) return width();
    int yer = s->width(), gorunen = 0;
    for (int i = 0; i < s->count(); ++i) {
        QWidget* w = s->widget(i);
        if (w->isHidden()) continue;
        ++gorunen;
        if (w == this) continue;
        // The least width the splitter leaves a pane: its own minimum, else its layout's.
        const bool yok_sayilir = w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
        yer -= w->minimumWidth() > 0 ? w->minimumWidth() : yok_sayilir ? 0 : w->minimumSizeHint().width();
    }
    return yer - std::max(0, gorunen - 1) * s->handleWidth();
}

void CiktilarPaneli::_katlamayi_tazele() {
    // Cleared before anything else, so that a resize caused by the changes below can queue a
    // further run. Were it cleared at the end, such an event would be lost.
    _katlama_bekliyor = false;
    auto* s = qobject_cast<QSplitter*>(parentWidget());
    if (!s || isHidden()) return;
    const int yer = _verilebilir_genislik();
    const bool katla = yer < ACIK_EN_AZ;
    auto* dis = static_cast<QVBoxLayout*>(layout());
    // The content changes its parent only when the state really changes. Qt hides a widget that
    // gets a new parent, hence the show() after each move; inside a closed drawer it stays unseen
    // until the drawer opens.
    if (katla != _katli) {
        _katli = katla;
        if (katla) {
            dugme_katli->setChecked(false);
            cekmece->layout()->addWidget(icerik);
            icerik->show();
            dugme_katli->show();
            setFixedWidth(dugme_katli->sizeHint().width() + 8);
        } else {
            cekmece->hide();
            dugme_katli->setChecked(false);
            dugme_katli->hide();
            dis->insertWidget(0, icerik);
            icerik->show();
            // Undoes setFixedWidth, which had set both limits to the button's width. Without these
            // two lines the unfolded panel could not grow.
            setMinimumWidth(0);
            setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    if (_katli && cekmece_acik()) _cekmeceyi_yerlestir();
    // Folded, the panel is its button's width and the widest pane beside it takes the rest;
    // unfolded and narrower than its cards need while the panes beside it can give it room, it
    // takes that room from the widest of them.
    const int i = s->indexOf(this);
    QList<int> boylar = s->sizes();
    if (i < 0) return;
    int veren = -1, toplam = 0, gorunen = 0;
    for (int k = 0; k < boylar.size(); ++k) {
        if (s->widget(k)->isHidden()) continue;
        toplam += boylar[k];
        ++gorunen;
        if (k != i && (veren < 0 || boylar[k] > boylar[veren])) veren = k;
    }
    if (veren < 0) return;
    // Width of the splitter that no visible pane holds at the moment. The giving pane receives it
    // together with what the panel lets go.
    const int bos = s->width() - std::max(0, gorunen - 1) * s->handleWidth() - toplam;
    const int istenen = _katli ? minimumWidth() : std::min(yer, std::max(int(ACIK_EN_AZ), sizeHint().width()));
    // Ends the chain of resize, timer and setSizes once the goal is met. Unfolded, any width from
    // ACIK_EN_AZ upwards is left alone, so a width the user dragged is not overwritten.
    if (_katli ? boylar[i] == istenen && bos <= 0 : boylar[i] >= ACIK_EN_AZ) return;
    const int fark = istenen - boylar[i];
    // With panes of 900 and 95, no free width and a folded goal of 40, fark is -55: the neighbour
    // becomes 955, the panel 40, and the sum stays 995. A positive fark takes the width from the
    // neighbour in the same way.
    boylar[veren] += std::max(0, bos) - fark;
    boylar[i] = istenen;
    s->setSizes(boylar);
}

bool CiktilarPaneli::cekmece_acik() const { return _katli && cekmece->isVisible(); }

// Outside the folded state a request to open is turned into a close. setChecked does not emit
// clicked, so bringing the button in line here does not call this method again.
void CiktilarPaneli::cekmeceyi_ac(bool ac) {
    if (!_katli) ac = false;
    dugme_katli->setChecked(ac);
    if (!ac) {
        cekmece->hide();
        return;
    }
    // As a child of the window the drawer can lie over the page; inside the panel it would be
    // clipped to the button's narrow width. setParent hides it, so it is placed first and shown
    // after that.
    if (cekmece->parentWidget() != window()) cekmece->setParent(window());
    _cekmeceyi_yerlestir();
    cekmece->show();
    cekmece->raise();
    icerik->setFocus();
}

void CiktilarPaneli::_cekmeceyi_yerlestir() {
    QWidget* w = cekmece->parentWidget();
    if (!w) return;
    // Beside the folded button, over the page, as high as the panel.
    const QPoint sol_ust = mapTo(w, QPoint(0, 0));
    // The drawer takes the room to the left of the button less a margin of 8, up to CEKMECE_ENI.
    // Near the left edge the lower bound sinks to the room there is, so the drawer does not start
    // outside the window. std::clamp needs its lower bound not above the upper one, so CEKMECE_ENI
    // must not be set below ACIK_EN_AZ.
    const int en = std::clamp(sol_ust.x() - 8, std::min(int(ACIK_EN_AZ), sol_ust.x()), int(CEKMECE_ENI));
    cekmece->setGeometry(sol_ust.x() - en, sol_ust.y(), en, height());
}

bool CiktilarPaneli::event(QEvent* olay) {
    // The room depends on the splitter and on its other panes, so the event filter follows the
    // panel to whichever splitter holds it; the old one is let go first.
    if (olay->type() == QEvent::ParentChange) {
        if (_izlenen) _izlenen->removeEventFilter(this);
        _izlenen = qobject_cast<QSplitter*>(parentWidget());
        if (_izlenen) _izlenen->installEventFilter(this);
    }
    // The timer of 0 waits until the running events are done and the splitter's sizes are settled.
    // The flag joins a burst of show, resize and layout events into one run of _katlamayi_tazele.
    if (olay->type() == QEvent::Show && !_katlama_bekliyor) {
        _katlama_bekliyor = true;
        QTimer::singleShot(0, this, &CiktilarPaneli::_katlamayi_tazele);
    }
    // An open drawer belongs to the window and would stay on the page when the panel is hidden, so
    // it is closed by hand.
    if (olay->type() == QEvent::Hide) cekmeceyi_ac(false);
    return QWidget::event(olay);
}

bool CiktilarPaneli::eventFilter(QObject* nesne, QEvent* olay) {
    // The splitter resized (the window did) or its panes' least widths changed.
    if (nesne == _izlenen && (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutRequest) &&
        !_katlama_bekliyor) {
        _katlama_bekliyor = true;
        QTimer::singleShot(0, this, &CiktilarPaneli::_katlamayi_tazele);
    }
    return QWidget::eventFilter(nesne, olay);
}

void CiktilarPaneli::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    if (!_katlama_bekliyor) {
        _katlama_bekliyor = true;
        QTimer::singleShot(0, this, &CiktilarPaneli::_katlamayi_tazele);
    }
}

void CiktilarPaneli::goster(const QString& f) {
    // A new firm starts without focus, search or whole-firm mode, since an account of the old firm
    // would hide everything in the new one. Calling this again with the same firm keeps them all
    // and only reads the files anew.
    if (f != firma) {
        cekmeceyi_ac(false);
        _hesap_odagi.clear();
        _modul_odagi.clear();
        _tumu = false;
        _arama_sessiz = true;
        arama->clear();
        _arama_sessiz = false;
    }
    firma = f;
    yenile();
}

void CiktilarPaneli::odagi_ayarla(const QString& kod) {
    // The same code again changes nothing, so a repeated call does not undo the user's "Firmanın
    // Tümü". A real change of account does end that mode.
    if (kod == _hesap_odagi) return;
    _hesap_odagi = kod;
    _tumu = false;
    yenile();
}

void CiktilarPaneli::modul_odagini_ayarla(const QString& modul) {
    if (modul == _modul_odagi) return;
    _modul_odagi = modul;
    _tumu = false;
    yenile();
}

// Gathers everything cikti_gorunumu needs. Each read has its own try, so one that fails leaves its
// default value and the panel still comes up with the rest; without a firm nothing is read.
CiktiGirdisi CiktilarPaneli::_girdi_oku() const {
    CiktiGirdisi g;
    g.firma = firma;
    g.hesap_odagi = _hesap_odagi;
    g.modul_odagi = _modul_odagi;
    g.tumu = _tumu;
    g.arama = arama->text();
    if (firma.isEmpty()) return g;
    try {
        g.kayitlar = fm::ciktilar(firma);
    } catch (...) {
    }
    try {
        QStringList moduller;
        // The archive is asked for every module because the panel lists the files of all of them;
        // with fewer modules, archived files would turn up as open ones.
        for (const auto& [kod, ad] : gd::MODUL_ADLARI()) moduller << kod;
        g.arsivli = gd::arsivli_anahtarlar(firma, moduller);
    } catch (...) {
    }
    // The firm's kind and its Z records serve the guide text alone, which appears when there are
    // no files. Reading them otherwise would cost time at every refresh for nothing.
    if (g.kayitlar.isEmpty()) {
        try {
            const fm::Firma f = fm::firma_bilgisi(firma);
            g.isletme = f.isletme();
            g.z_tanimi = !f.z_kural_yolu.isEmpty() && QFileInfo::exists(f.z_kural_yolu);
        } catch (...) {
        }
        if (g.z_tanimi) {
            try {
                for (const auto& k : cekirdek::z_akis::kayitlar(firma)) {
                    // A record without a state reads as an empty string and counts under z_diger.
                    // If the loop breaks off with an error both counts return to 0, so no partial
                    // number reaches the guide.
                    const auto d = k.value("durum", std::string());
                    (QString::fromStdString(d) == cekirdek::z_akis::ONAYLI ? g.z_onayli : g.z_diger)++;
                }
            } catch (...) {
                g.z_onayli = g.z_diger = 0;
            }
        }
    }
    return g;
}

void CiktilarPaneli::_listeyi_temizle() {
    // A refresh is often started by a button on one of these cards, and that button's handler is
    // still running with the record it captured. deleteLater keeps both alive until control is
    // back in the event loop; removing and hiding at once keeps the old card from showing beside
    // the new one. The lists cleared below point into these widgets and must go with them.
    for (QWidget* w : std::as_const(_ogeler)) {
        _liste->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    _ogeler.clear();
    kartlar.clear();
    grup_basliklari.clear();
    yer_kartlari.clear();
    not_etiketi = nullptr;
}

void CiktilarPaneli::yenile() {
    ++yenileme_sayisi;
    // Skipped for the refresh after a half cut, so that the strip goes on showing why the send
    // stopped.
    if (!_sonuc_kalsin) is_seridi->durum_tazele();
    _listeyi_temizle();
    const CiktiGirdisi g = _girdi_oku();
    son_gorunum = cikti_gorunumu(g);
    const CiktiGorunumu& v = son_gorunum;

    // Counts the archive of the whole firm, whatever the focus is, since the button opens all of
    // it.
    dugme_gecmis->setText(g.arsivli.isEmpty() ? QStringLiteral("Geçmiş") : QStringLiteral("Geçmiş (%1)").arg(g.arsivli.size()));
    dugme_gecmis->setObjectName(v.gecmis_birincil ? QStringLiteral("birincil") : QStringLiteral("kucuk"));
    // The style sheet picks a button's look by its object name, and Qt does not apply a changed
    // name by itself; the button has to be polished again.
    bicim::yeniden_cila(dugme_gecmis);
    alt_baslik->setText(v.alt_baslik);
    arama->setVisible(v.arama_gorunur);
    dugme_klasor->setEnabled(!firma.isEmpty());
    dugme_tumu->setVisible(v.tumu_gorunur);
    dugme_tumu->setText(v.tumu_metni);
    dugme_tumu->setToolTip(v.tumu_ipucu);
    dugme_hepsini_indir->setVisible(v.hepsini_indir_gorunur);
    dugme_hepsini_indir->setText(v.hepsini_indir_metni);
    dugme_katli->setText(firma.isEmpty() ? QStringLiteral("Çıktılar") : QStringLiteral("Çıktılar (%1)").arg(v.gorunen.size()));
    if (_katli) setFixedWidth(dugme_katli->sizeHint().width() + 8);

    int yer = 0;
    auto ekle = [&](QWidget* w) {
        _liste->insertWidget(yer++, w);
        _ogeler << w;
    };
    if (!v.not_metni.isEmpty()) {
        not_etiketi = etiket(v.not_metni, liste_kabi, QStringLiteral("bilgi"));
        ekle(not_etiketi);
    }
    // The groups set the order of the sections, and inside a section the cards keep the order of
    // v.gorunen. A group with no shown file gets no heading.
    for (const auto& grup : sd::GRUPLAR()) {
        QList<fm::Cikti> bunlar;
        for (const auto& k : v.gorunen)
            if (k.grup == grup.kod) bunlar << k;
        if (bunlar.isEmpty()) continue;
        auto* b = etiket(QStringLiteral("%1 (%2)").arg(sd::grup_basligi(grup.kod)).arg(bunlar.size()), liste_kabi,
                         QStringLiteral("altbaslik"));
        yazi_bicimi(b, 9, QFont::Bold, {});
        grup_basliklari << b;
        ekle(b);
        for (const auto& k : bunlar) {
            CiktiKarti kart = _kart_kur(k);
            kartlar << kart;
            ekle(kart.cerceve);
        }
    }
    const QStringList bekleyen = cekirdek::ayarlar::uretimi_bekleyen_programlar();
    if (!bekleyen.isEmpty()) {
        auto* ayrac = etiket(QStringLiteral("Seçtiğiniz diğer programlar — yakında"), liste_kabi, QStringLiteral("altbaslik"));
        ekle(ayrac);
        for (const auto& p : bekleyen) {
            _yer_tutucu_kur(p);
            ekle(yer_kartlari.last());
        }
    }
}

// Builds one card and returns the pointers to its parts. Handlers capture the record by value
// because the reference points into a list local to yenile, so each acts on the state at drawing
// time. After a change of state the card must be rebuilt, not reused.
CiktiKarti CiktilarPaneli::_kart_kur(const fm::Cikti& k) {
    CiktiKarti kart;
    kart.kayit = k;
    auto* c = new KartCercevesi(liste_kabi);
    kart.cerceve = c;
    c->setObjectName(QStringLiteral("kart"));
    c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c->setMinimumWidth(0);
    c->setToolTip(k.yayin_adi + QStringLiteral("\n\nÇalışma dosyası: ") + QFileInfo(k.yol).fileName());
    auto* d = new QVBoxLayout(c);
    d->setContentsMargins(10, 8, 10, 8);
    d->setSpacing(4);

    auto* kimlik = new QHBoxLayout;
    kimlik->setSpacing(8);
    auto* rozet_etiketi = new QLabel(cekirdek::ayarlar::program_adi_buyuk(k.program), c);
    rozet_etiketi->setObjectName(QStringLiteral("programRozeti"));
    rozet_etiketi->setStyleSheet(QStringLiteral(
        "color: white; font-weight: bold; font-size: 8pt; background: #0c2740; border-radius: 4px; padding: 2px 8px;"));
    kimlik->addWidget(rozet_etiketi, 0, Qt::AlignTop);
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    kart.baslik = etiket(kart_basligi(k), c);
    yazi_bicimi(kart.baslik, 10, QFont::Bold, {});
    kart.baslik->setToolTip(kart.baslik->text());
    kart.alt_baslik = etiket(kart_alt_basligi(k), c, QStringLiteral("altbaslik"));
    sutun->addWidget(kart.baslik);
    sutun->addWidget(kart.alt_baslik);
    kimlik->addLayout(sutun, 1);
    d->addLayout(kimlik);

    const RozetBilgisi r = rozet(k.durum);
    kart.durum = etiket(durum_satiri(k), c);
    yazi_bicimi(kart.durum, 8, QFont::Normal, r.renk);
    d->addWidget(kart.durum);

    // Several Z reports of one period are written to the same file name, so the line says which
    // one the file holds. With 3 reports it reads "last of 3" if the file's report is in memory,
    // and otherwise warns that 3 others already are. A single report in memory gets the plain
    // tick.
    if (k.rapor_sayisi > 0) {
        const QString ek = k.rapor_zamani.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(k.rapor_zamani);
        QString metin;
        if (k.rapor_hafizada && k.rapor_sayisi > 1)
            metin = QStringLiteral("● Bu dönemin %1 Z raporundan SONUNCUSU").arg(k.rapor_sayisi) + ek;
        else if (k.rapor_hafizada)
            metin = QStringLiteral("✔ Hafızaya alınan rapor") + ek;
        else
            metin = QStringLiteral("● Hafızaya ALINMAMIŞ çalışma — bu dönemde %1 Z raporu zaten hafızada").arg(k.rapor_sayisi) + ek;
        kart.z_satiri = etiket(metin, c);
        yazi_bicimi(kart.z_satiri, 8, 600, QString::fromLatin1(bicim::RENK_UYARI));
        kart.z_satiri->setToolTip(
            QStringLiteral("Bu dönem için %1 Z raporu hafızaya alınmış ve hepsi AYNI dosya adına yazılır — dosyada en son "
                           "üretilen durur.\nÜstteki tutar hangisi olduğunu söyler; öncekiler Geçmiş sekmesinde "
                           "(özetleriyle) ve Şablon Klasörü › .Surumler altında saklıdır.\nBu şablonu Velon'a "
                           "gönderirseniz EKRANDAKİ tutar gider.")
                .arg(k.rapor_sayisi));
        d->addWidget(kart.z_satiri);
    }

    // A record without an upload state gets no line here. Its earlier sends then appear on the
    // line made by onceki_gonderim_satiri.
    if (!k.velon.isEmpty()) {
        const bool yuklendi = k.velon == YUKLENDI;
        QString metin = yuklendi ? QStringLiteral("✔ Velon'a yüklendi") : QStringLiteral("● Velon'a yüklenmedi — tıklayıp işaretleyin");
        if (yuklendi && !k.velon_tarih.isEmpty()) metin += QStringLiteral(" · ") + k.velon_tarih.left(10);
        kart.yukleme = new SatirDugmesi(metin, c);
        kart.yukleme->setObjectName(QStringLiteral("yuklemeSatiri"));
        kart.yukleme->setFlat(true);
        kart.yukleme->setCursor(Qt::PointingHandCursor);
        kart.yukleme->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; padding: 0; color: %1; "
                           "font-size: 8pt; font-weight: 600; }")
                .arg(QString::fromLatin1(yuklendi ? bicim::RENK_OK : bicim::RENK_UYARI)));
        kart.yukleme->setToolTip(
            yuklendi ? QStringLiteral("Bu dönem Velon'a AKTARILMIŞ sayılıyor — sonraki dönem önerisi buradan devam "
                                      "eder.\nYanlışsa: tıklayın ya da karta SAĞ TIKLAYIN.")
                     : QStringLiteral("Bu dönem henüz Velon'a gitmedi: 'Velon'a Gönder' ile yollayın, ya da elle "
                                      "yüklediyseniz\nBURAYA TIKLAYIP işaretleyin. İşaretlenmeyen dönem MUHASEBEDE YOK "
                                      "sayılır ve sonraki ekstrede baştan önerilir."));
        QPushButton* satir = kart.yukleme;
        // Setting the mark takes one click, while taking it away goes through the menu, so a stray
        // click cannot drop a period from the books. The bare pointer is sound because the button
        // is also the sender: the connection ends with it.
        connect(satir, &QPushButton::clicked, this, [this, k, satir, yuklendi] {
            if (yuklendi)
                menu_ac(k, satir->mapToGlobal(QPoint(0, satir->height())));
            else
                isaret_degistir(k);
        });
        d->addWidget(kart.yukleme);
    }

    // Read once for the card and used twice: for the line about the earlier send and for the
    // caption that says whether this is a resend.
    const OncekiGonderim onceki = _onceki_gonderim(firma, k);
    if (const QString satir = onceki_gonderim_satiri(k, onceki); !satir.isEmpty()) {
        kart.gonderim = etiket(satir, c);
        kart.gonderim->setObjectName(QStringLiteral("gonderimSatiri"));
        yazi_bicimi(kart.gonderim, 8, 600, QString::fromLatin1(onceki.yarim ? bicim::RENK_UYARI : bicim::RENK_OK));
        d->addWidget(kart.gonderim);
    }

    QList<QWidget*> dugmeler;
    // A current file can be sent from the card itself. A stale or failed one gets the re-produce
    // button in its place, and the remaining states get neither of the two.
    if (k.durum == fm::TAZE) {
        kart.gonder = kucuk_dugme(onceki.var ? QStringLiteral("Yeniden Gönder…") : QStringLiteral("Velon'a Gönder"), c);
        kart.gonder->setToolTip(onceki.var ? QStringLiteral("Bu dosya Velon'a gönderildi — yeniden göndermeden önce sorulur "
                                                            "(aynı fişler Velon'da ikinci kez kesilir).\n\n") +
                                                 GONDER_IPUCU
                                           : GONDER_IPUCU);
        connect(kart.gonder, &QPushButton::clicked, this, [this, k] { gonder(k); });
        dugmeler << kart.gonder;
    }
    if (hazir_degil(k)) {
        kart.yeniden = kucuk_dugme(QStringLiteral("Yeniden Üret"), c);
        kart.yeniden->setToolTip(
            k.tur == QLatin1String("kmh")
                ? QStringLiteral("Mutabakatı yeniden çalıştırır (muavin ↔ ekstre); fark tamamı KMH ise fiş yeniden yazılır.")
            : (k.tur == QLatin1String("fatura_alis") || k.tur == QLatin1String("fatura_satis"))
                ? QStringLiteral("Aynı dönemin fatura fişini güncel faturalar ve tanımlarla yeniden oluşturur.")
                : QStringLiteral("Bu banka hesabının aktarımını yeniden çalıştırır; fiş dosyası yeniden denetlenir."));
        connect(kart.yeniden, &QPushButton::clicked, this, [this, k] { yeniden_uret_iste(k); });
        dugmeler << kart.yeniden;
    }
    kart.arsiv = kucuk_dugme(QStringLiteral("Geçmişe Al"), c);
    kart.arsiv->setToolTip(ARSIV_IPUCU);
    connect(kart.arsiv, &QPushButton::clicked, this, [this, k] { arsivle(k); });
    kart.indir = kucuk_dugme(QStringLiteral("İndir"), c);
    kart.indir->setToolTip(QStringLiteral("İndirilenler klasörüne indirir, dosya adı:\n") + k.yayin_adi);
    // The download handler needs the button as an anchor for its notice. kart is a local that is
    // returned by value, so the pointer is captured and not the struct.
    QPushButton* indir_dugmesi = kart.indir;
    connect(kart.indir, &QPushButton::clicked, this, [this, k, indir_dugmesi] { indir(k, indir_dugmesi); });
    kart.ac = kucuk_dugme(QStringLiteral("Aç"), c);
    kart.ac->setToolTip(AC_IPUCU);
    connect(kart.ac, &QPushButton::clicked, this, [this, k] { dosya_ac(k); });
    dugmeler << kart.arsiv << kart.indir << kart.ac;
    auto* serit = new bicim::SaranDugmeler(dugmeler, c, false, true);
    serit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    serit->setMinimumWidth(0);
    d->addWidget(serit);

    // The menu's first entry changes the upload mark, so a record without a mark key gets no menu;
    // menu_ac refuses such a record as well.
    if (!k.velon_anahtar.isEmpty()) c->menu = [this, k](const QPoint& p) { menu_ac(k, p); };
    return kart;
}

// A card for a chosen programme that has no output yet. Its buttons are disabled and unconnected;
// yenile takes the card from the end of yer_kartlari right after this call, so it must be appended
// last.
void CiktilarPaneli::_yer_tutucu_kur(const QString& program) {
    auto* c = new QFrame(liste_kabi);
    c->setObjectName(QStringLiteral("kart"));
    c->setEnabled(true);
    c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c->setMinimumWidth(0);
    auto* d = new QVBoxLayout(c);
    d->setContentsMargins(10, 8, 10, 8);
    d->setSpacing(4);
    auto* kimlik = new QHBoxLayout;
    kimlik->setSpacing(8);
    auto* r = new QLabel(cekirdek::ayarlar::program_adi_buyuk(program), c);
    r->setObjectName(QStringLiteral("programRozeti"));
    r->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 8pt; background: %1; border-radius: 4px; "
                                    "padding: 2px 8px;")
                         .arg(YER_GRI));
    kimlik->addWidget(r, 0, Qt::AlignTop);
    auto* sutun = new QVBoxLayout;
    auto* b = etiket(QStringLiteral("%1 Aktarım Şablonu").arg(cekirdek::ayarlar::program_adi(program)), c);
    yazi_bicimi(b, 10, QFont::Bold, YER_GRI);
    auto* a = etiket(QStringLiteral("Henüz yapılmadı"), c, QStringLiteral("altbaslik"));
    sutun->addWidget(b);
    sutun->addWidget(a);
    kimlik->addLayout(sutun, 1);
    d->addLayout(kimlik);
    auto* i = kucuk_dugme(QStringLiteral("İndir"), c);
    auto* ac_ = kucuk_dugme(QStringLiteral("Aç"), c);
    i->setEnabled(false);
    ac_->setEnabled(false);
    auto* serit = new bicim::SaranDugmeler({i, ac_}, c, false, true);
    serit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->addWidget(serit);
    yer_kartlari << c;
}

// ---- Send ----

QPair<QString, QString> yeniden_gonderim_sorusu(const fm::Cikti& k, const OncekiGonderim& o) {
    const QString kart = kart_basligi(k) + QStringLiteral(" — ") + kart_alt_basligi(k);
    const QString kesilen = kesilenler_metni(o);
    // A half cut is asked about first and more sharply, because nobody knows which vouchers went
    // through. If some numbers were seen the question names them and says the rest is unclear;
    // otherwise it says only that some may have been cut.
    if (o.yarim) {
        const QString ne = !kesilen.isEmpty()
                               ? kesilen + QStringLiteral(" — kalanların kesilip kesilmediği görülemedi")
                               : QStringLiteral("bazı fişler Velon'a geçmiş olabilir (kaç tanesinin kesildiği görülemedi)");
        return {QStringLiteral("Fişler Velon'a geçmiş olabilir"),
                QStringLiteral("%1\n\nBu dosyanın önceki gönderimi%2 Velon'da fiş kesimi başladıktan sonra yarıda kaldı: %3. "
                               "Tekrar göndermeden önce Velon'da kontrol edin — aynı fiş iki kez işlenirse kayıtlar çift "
                               "olur.\n\nYine de gönderilsin mi?")
                    .arg(kart, o.zaman.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(o.zaman), ne)};
    }
    const QString ne = o.elle ? QStringLiteral("Bu dönem %1 Velon'a yüklendi olarak işaretlendi; kaç fiş kesildiği kayıtlı değil "
                                               "(işaret elle konmuş olabilir).")
                                    .arg(o.zaman.isEmpty() ? QStringLiteral("daha önce") : o.zaman + QStringLiteral(" tarihinde"))
                       : QStringLiteral("Bu dosya %1 Velon'a gönderildi; %2.")
                             .arg(o.zaman.isEmpty() ? QStringLiteral("daha önce") : o.zaman + QStringLiteral(" tarihinde"),
                                  !kesilen.isEmpty() ? kesilen : QStringLiteral("Velon'un o gönderimde kaç fiş kestiği kayıtlı değil"));
    // The form of arg with several arguments fills all places in one pass, so a percent sign
    // inside a bank name or period is not taken for a placeholder.
    return {QStringLiteral("Bu dosya Velon'a gönderildi"),
            QStringLiteral("%1\n\n%2\n\nYeniden gönderirseniz aynı fişler Velon'da bir kez daha kesilir ve dönemin hareketleri "
                           "iki kez işlenir. Yalnız o fişleri Velon'da sildiyseniz yeniden gönderin.\n\nYine de gönderilsin mi?")
                .arg(kart, ne)};
}

QString onceki_gonderim_satiri(const fm::Cikti& k, const OncekiGonderim& o) {
    // A mark without a stored send says no more than the upload line already does, so it adds
    // nothing here. A half send gets its line on every card, with or without a mark.
    if (!o.var || o.elle) return {};
    const QString kesilen = kesilenler_metni(o);
    const QString zaman = o.zaman.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(o.zaman);
    if (o.yarim)
        return QStringLiteral("● Önceki gönderim yarıda kaldı%1 — %2").arg(zaman, !kesilen.isEmpty() ? kesilen : QStringLiteral("kesilen fişler görülemedi"));
    // A whole send of a file with an upload mark is on its upload line.
    if (!k.velon_anahtar.isEmpty()) return {};
    return QStringLiteral("✔ Velon'a gönderildi%1%2").arg(zaman, kesilen.isEmpty() ? QString() : QStringLiteral(" — ") + kesilen);
}

void CiktilarPaneli::gonder(const fm::Cikti& kayit) { _gonder(kayit, false); }

// The ledger and the set in memory are both asked, and a ledger that cannot be read counts as
// having no entry. The answer can therefore be true while kayit_ stays empty, so callers must be
// ready for a half cut without time or numbers.
bool CiktilarPaneli::_kesimi_yarim_mi(const QString& K, const fm::Cikti& kayit, std::optional<altyapi::Json>* kayit_) const {
    std::optional<altyapi::Json> k;
    try {
        k = cekirdek::islem_defteri::yarim_kesim(fm::firma_dizini(K), anahtar(kayit));
    } catch (...) {
    }
    if (kayit_) *kayit_ = k;
    return k || kesimi_yarim.contains(K + QLatin1Char('/') + anahtar(kayit));
}

// Puts together what is known of an earlier send, for the card and for the question before a
// resend. A half cut is looked at first and hides an older whole send, since it is the greater
// danger. The result has var false when nothing is known.
OncekiGonderim CiktilarPaneli::_onceki_gonderim(const QString& K, const fm::Cikti& kayit) const {
    OncekiGonderim o;
    if (K.isEmpty()) return o;
    std::optional<altyapi::Json> yarim;
    if (_kesimi_yarim_mi(K, kayit, &yarim)) {
        o.var = o.yarim = true;
        if (yarim) {
            o.zaman = json_metni(*yarim, "zaman");
            o.nolar = json_metinleri(*yarim, "fis_nolari");
            if (!o.nolar.isEmpty()) o.fis_sayisi = int(o.nolar.size());
        }
        return o;
    }
    std::optional<altyapi::Json> tam;
    try {
        tam = cekirdek::islem_defteri::gonderim(fm::firma_dizini(K), anahtar(kayit));
    } catch (...) {
    }
    // A file with an upload mark that says uploaded, or a whole send kept for it (taking the
    // mark away drops that); the send kept gives the details.
    if (!tam && kayit.velon != YUKLENDI) return o;
    o.var = true;
    if (tam) {
        o.zaman = json_metni(*tam, "zaman");
        o.nolar = json_metinleri(*tam, "fis_nolari");
        // A stored count above 0 is taken as it is, otherwise the kept numbers are counted: 0 with
        // two numbers gives 2. With neither, fis_sayisi stays unset and the texts say that the
        // count is not recorded.
        if (tam->contains("fis_sayisi") && (*tam)["fis_sayisi"].is_number_integer() && (*tam)["fis_sayisi"].get<int>() > 0)
            o.fis_sayisi = (*tam)["fis_sayisi"].get<int>();
        else if (!o.nolar.isEmpty())
            o.fis_sayisi = int(o.nolar.size());
    } else {
        o.elle = true;
        o.zaman = kayit.velon_tarih;
    }
    return o;
}

// Every send passes here, and the order counts: first whether the robot can run and the strip is
// free, then the user's consent, then the chart gate, and the choice of customer last.
// yarim_soruldu is true only when the gate's callback comes back, so the question is not asked
// twice.
void CiktilarPaneli::_gonder(const fm::Cikti& kayit, bool yarim_soruldu) {
    if (firma.isEmpty()) return;
    const auto [hazir, neden] = vg::robot_hazir();
    if (!hazir) {
        Q_EMIT bilgi(neden);
        return;
    }
    if (is_seridi->calisiyor()) {
        Q_EMIT bilgi(QStringLiteral("Bir gönderim zaten sürüyor — bitmesini bekleyin (alttaki 'Yapılan iş')."));
        return;
    }
    // A file that went to Velon, whole or in part, is never cut again without a question: the
    // robot itself asks nothing (it runs without questions for the job strip).
    if (!yarim_soruldu) {
        const OncekiGonderim o = _onceki_gonderim(firma, kayit);
        if (o.var) {
            const auto [baslik_, metin] = yeniden_gonderim_sorusu(kayit, o);
            if (!bicim::onay_sor(this, baslik_, metin, QStringLiteral("Yine de Gönder"))) return;
        }
    }
    if (const auto k = parca_hesap_ekle::kapi()) {
        const QString K = firma;
        QPointer<CiktilarPaneli> ben(this);
        // A false return means the send must wait; this call ends and the callback takes it up
        // later. By then the panel may be gone or show another firm, hence the QPointer and the
        // comparison with K. The callback starts _gonder from the top, so the robot and the strip
        // are checked again.
        const bool gec = k->gonderim_kapisi(K, [ben, K, kayit] {
            if (!ben) return;
            if (ben->firma != K) {
                Q_EMIT ben->bilgi(QStringLiteral("%1 — hesap planı eşitlendi; firma değiştiği için fiş gönderilmedi, "
                                                 "kartından tekrar gönderin.")
                                      .arg(K));
                return;
            }
            // The resend question was answered before the chart sync.
            ben->_gonder(kayit, true);
        });
        if (!gec) return;
    }
    vg::Esleme e;
    try {
        e = vg::esleme_oku(fm::firma_dizini(firma));
    } catch (...) {
    }
    // A customer already matched to the firm is used without a dialog. Otherwise the user picks
    // one, and the send starts with an empty company id, which _kimlik_ogrenildi can fill in for
    // the next time.
    if (!e.musteri_adi.isEmpty()) {
        _gonderimi_baslat(kayit, e.musteri_adi, e.vergi_no, e.sirket_id);
        return;
    }
    const auto secim = diyaloglar::velon_gonder(firma, kayit, this);
    if (secim.kabul) _gonderimi_baslat(kayit, secim.musteri_adi, secim.vergi_no, {});
}

void CiktilarPaneli::_gonderimi_baslat(const fm::Cikti& kayit, const QString& musteri_adi, const QString& vergi_no,
                                       const QString& sirket_id) {
    if (!is_seridi->baslat(firma, kayit, musteri_adi, vergi_no, sirket_id)) {
        Q_EMIT bilgi(QStringLiteral("Bir gönderim zaten sürüyor."));
        return;
    }
    // Set after baslat has accepted the job: a refused start must not overwrite the record of the
    // send that is still running. The handlers of the strip return at once while this is empty, so
    // its signals have to come after this line.
    gonderim = std::make_pair(firma, kayit);
    Q_EMIT bilgi(QStringLiteral("Velon'a gönderiliyor — ilerleme alttaki 'Yapılan iş' bölümünde."));
}

void CiktilarPaneli::_kimlik_ogrenildi(const QString& sirket_id, const QString& sirket_adi) {
    if (!gonderim) return;
    try {
        // Written to the firm the send was started for, as the user may have opened another one
        // since.
        vg::kimlik_yaz(fm::firma_dizini(gonderim->first), sirket_id, sirket_adi);
    } catch (...) {
        // The next send searches by name as before.
    }
}

void CiktilarPaneli::_gonderim_bitti(bool basarili, const QStringList& fis_nolari) {
    if (!gonderim) return;
    // The pair is copied out before the reset, so K and R stay valid while the steps below refresh
    // the panel. The reset also makes a second finish signal for the same send do nothing.
    const auto [K, R] = *gonderim;
    gonderim.reset();
    const QString yarim = K + QLatin1Char('/') + anahtar(R);
    // The upload ledger keeps a half or unknown cut across restarts; the set covers a ledger
    // that cannot be written.
    QString dizin;
    try {
        dizin = fm::firma_dizini(K);
    } catch (...) {
    }
    if (basarili) {
        kesimi_yarim.remove(yarim);
        if (!dizin.isEmpty()) {
            cekirdek::islem_defteri::yarim_kesim_sil(dizin, anahtar(R));
            // The send kept for the question before the next one: a whole send cut every voucher
            // of the file.
            const int sayi = !fis_nolari.isEmpty() ? int(fis_nolari.size()) : int(vg::fis_kunyeleri(R.yol).size());
            cekirdek::islem_defteri::gonderim_yaz(dizin, anahtar(R), sayi, fis_nolari);
        }
        _basari_adimlari(K, R, fis_nolari);
    } else if (is_seridi->kesim_basladi) {
        // Reached when the cutting had begun before the send failed. A failure before that point
        // cut nothing, leaves no entry and so brings no warning at the next try.
        kesimi_yarim.insert(yarim);
        if (!dizin.isEmpty()) cekirdek::islem_defteri::yarim_kesim_yaz(dizin, anahtar(R), is_seridi->son_sebep(), fis_nolari);
        // The card shows the half cut and the numbers seen cut at once; the strip keeps the reason.
        _sonuc_kalsin = true;
        yenile();
        _sonuc_kalsin = false;
    }
}

void CiktilarPaneli::_basari_adimlari(const QString& K, const fm::Cikti& R, const QStringList& nolar) {
    // The period is marked as uploaded only if it can carry a mark and has none yet. When the
    // ledger refuses, the user is told to set the mark by hand and the method ends without the
    // success report, so that message is not covered by another.
    if (!R.velon_anahtar.isEmpty() && R.velon != YUKLENDI) {
        bool yazildi = false;
        try {
            yazildi = cekirdek::islem_defteri::velon_isaretle(fm::firma_dizini(K), R.hesap, R.velon_anahtar, YUKLENDI);
        } catch (...) {
        }
        if (!yazildi) {
            Q_EMIT bilgi(QStringLiteral("Gönderim TAMAM ama işlem defteri işareti yazılamadı — karttaki '● Velon'a "
                                        "yüklenmedi' yazısına tıklayıp elle işaretleyin."));
            yenile();
            return;
        }
    }
    QString rapor = vg::gonderim_raporu(vg::fis_kunyeleri(R.yol), nolar);
    // The report can open with its own tick; here it follows the bank and the period inside a
    // sentence, so the tick and the blank behind it are taken off.
    if (rapor.startsWith(QStringLiteral("✔"))) rapor.remove(0, 1);
    rapor = rapor.trimmed();
    QString metin = (!R.banka_adi.isEmpty() ? R.banka_adi : R.etiket) + QStringLiteral(" · ") + R.donem + QStringLiteral(" — ") + rapor;
    if (!R.velon_anahtar.isEmpty()) metin += QStringLiteral(" · işlem defterine 'yüklendi' işlendi");
    metin += QStringLiteral(".  ⚠ ") + vg::BOLME_UYARISI;
    Q_EMIT uyari(metin);
    yenile();
}

// ---- Mark, archive, re-produce ----

void CiktilarPaneli::isaret_degistir(const fm::Cikti& kayit) {
    if (firma.isEmpty() || kayit.velon_anahtar.isEmpty()) return;
    const QString yeni = kayit.velon == YUKLENDI ? BEKLIYOR : YUKLENDI;
    bool yazildi = false;
    try {
        // A return of false means that the ledger changed nothing, either because it has no such
        // period or because the state was already this one. Both this and an exception end before
        // the send record is touched.
        yazildi = cekirdek::islem_defteri::velon_isaretle(fm::firma_dizini(firma), kayit.hesap, kayit.velon_anahtar, yeni);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(QStringLiteral("İşaret kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(e)));
        return;
    }
    if (!yazildi) {
        Q_EMIT bilgi(ISARET_YOK);
        return;
    }
    // The user says the period is not in Velon: the send kept for the resend question goes too.
    if (yeni == BEKLIYOR) {
        // A failure here is passed over because the mark itself has been changed. The kept send
        // would then go on asking before a resend, which errs on the careful side.
        try {
            cekirdek::islem_defteri::gonderim_sil(fm::firma_dizini(firma), anahtar(kayit));
        } catch (...) {
        }
    }
    // The end of the period is the part after the last underscore: "A_B" gives "B", and the next
    // suggestion starts after it. A period without an underscore is used whole.
    const QString banka = !kayit.banka_adi.isEmpty() ? kayit.banka_adi : kayit.etiket;
    if (yeni == YUKLENDI)
        Q_EMIT bilgi(QStringLiteral("%1 · %2 — Velon'a AKTARILDI olarak işaretlendi; sonraki dönem önerisi %3 tarihinden "
                                    "sonrasını gösterecek.")
                         .arg(banka, kayit.donem, kayit.donem.section(QLatin1Char('_'), -1)));
    else
        Q_EMIT bilgi(QStringLiteral("%1 · %2 — işaret KALDIRILDI; bu dönem muhasebede yok sayılır ve yeniden önerilir.")
                         .arg(banka, kayit.donem));
    yenile();
}

void CiktilarPaneli::menu_ac(const fm::Cikti& kayit, const QPoint& konum) {
    if (kayit.velon_anahtar.isEmpty()) return;
    // popup returns at once, so an earlier menu can still be open when the next one is asked for;
    // it is dropped here. The actions hold copies of the record because they run after this method
    // has ended.
    if (son_menu) son_menu->deleteLater();
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    son_menu = m;
    m->addAction(kayit.velon == YUKLENDI ? QStringLiteral("Velon'a Yüklendi İşaretini Kaldır")
                                         : QStringLiteral("Velon'a Yüklendi İşaretle"),
                 this, [this, kayit] { isaret_degistir(kayit); });
    // An unfinished file has no send button on its card, so sending it takes this worded entry,
    // which tells that open items stay on the temporary account. It goes through gonder and gets
    // the same checks.
    if (kayit.durum == fm::EKSIK)
        m->addAction(QStringLiteral("Yine de Velon'a Gönder (hesap bekleyenler geçici hesapta kalır)"), this,
                     [this, kayit] { gonder(kayit); });
    m->addSeparator();
    m->addAction(QStringLiteral("Geçmişe Al — panelden kaldır (dosya silinmez)"), this, [this, kayit] { arsivle(kayit); });
    m->popup(konum);
}

// An exception and an empty result are treated alike: the list stays as it was and the user is
// told. After a success the refresh comes first, so the message appears over a list that no longer
// holds the card.
void CiktilarPaneli::arsivle(const fm::Cikti& kayit) {
    if (firma.isEmpty()) return;
    std::optional<gd::GecmisKaydi> r;
    try {
        r = gd::cikti_arsivle(firma, kayit.sozluk());
    } catch (...) {
    }
    if (!r) {
        Q_EMIT bilgi(QStringLiteral("Geçmişe alınamadı — kayıt dosyası yazılamadı."));
        return;
    }
    yenile();
    Q_EMIT bilgi(QStringLiteral("'%1' geçmişe alındı. Dosya silinmedi; 'Geçmiş' düğmesinden geri alabilirsiniz.").arg(r->baslik));
}

void CiktilarPaneli::yeniden_uret_iste(const fm::Cikti& kayit) {
    if (firma.isEmpty()) return;
    // The panel only asks; whoever listens to the signal does the work. An empty kind counts as
    // banka. The last argument changes its meaning with the kind: the path of the voucher file for
    // the two invoice kinds, and the rule file's path for the others.
    const QString tur = kayit.tur.isEmpty() ? QStringLiteral("banka") : kayit.tur;
    const bool fatura = tur == QLatin1String("fatura_alis") || tur == QLatin1String("fatura_satis");
    Q_EMIT yeniden_uret(tur, firma, fatura ? kayit.yol : kayit.kural_yolu);
}

// ---- Download, open, folders ----

void CiktilarPaneli::indir(const fm::Cikti& kayit, QPushButton* capa) {
    // A stale or failed file can still be downloaded, but only after the user has seen the reason
    // in aciklama and agreed.
    if (hazir_degil(kayit) &&
        !bicim::onay_sor(this,
                         kayit.durum == fm::BAYAT ? QStringLiteral("Bu şablon güncel değil")
                                                  : QStringLiteral("Bu şablon denetimden geçmedi"),
                         QStringLiteral("%1\n\n%2\n\nYine de indirilsin mi?").arg(kayit.etiket, kayit.aciklama),
                         QStringLiteral("Yine de İndir")))
        return;
    const QString ad = kayit.yayin_adi.isEmpty() ? QFileInfo(kayit.yol).fileName() : kayit.yayin_adi;
    QString yeni;
    try {
        // The copy's real path is kept, because its name may differ from the one asked for; the
        // message and the notice both use the returned path.
        yeni = kopyalayici()(kayit.yol, ad);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(dosya_hata_cumlesi(e, QFileInfo(kayit.yol).fileName()));
        return;
    }
    Q_EMIT bilgi(QStringLiteral("İndirilenler'e indi: %1").arg(QFileInfo(yeni).fileName()));
    indirme_bildir({yeni}, capa);
}

void CiktilarPaneli::hepsini_indir() {
    // Takes what is on the screen, so a search or focus narrows the download too. The copy keeps
    // the list unchanged if the panel refreshes while the question is open.
    const QList<fm::Cikti> liste = son_gorunum.gorunen;
    if (liste.isEmpty()) return;
    QStringList hazirsiz;
    int sayi = 0;
    for (const auto& k : liste) {
        if (!hazir_degil(k)) continue;
        ++sayi;
        // The question lists six files at most but states the full number: with 9 unready ones,
        // six lines appear and the text says 9.
        if (hazirsiz.size() < 6) hazirsiz << QStringLiteral("· %1 — %2").arg(k.etiket, k.aciklama);
    }
    if (sayi > 0 &&
        !bicim::onay_sor(this, QStringLiteral("Bazı fiş dosyaları hazır değil"),
                         QStringLiteral("%1 fiş dosyasından %2 tanesi güncel değil ya da denetimden geçmedi:\n\n%3\n\nHepsi "
                                        "yine de indirilsin mi?")
                             .arg(liste.size())
                             .arg(sayi)
                             .arg(hazirsiz.join(QLatin1Char('\n'))),
                         QStringLiteral("Yine de İndir")))
        return;
    QStringList yeniler, hatalar;
    for (const auto& k : liste) {
        const QString ad = k.yayin_adi.isEmpty() ? QFileInfo(k.yol).fileName() : k.yayin_adi;
        // Each file has its own try, so one that is open elsewhere does not stop the rest. Of 5
        // files with 2 failures the message says 3 and 2 and gives the first error; the notice
        // lists only the copies that were made.
        try {
            yeniler << kopyalayici()(k.yol, ad);
        } catch (const std::exception& e) {
            hatalar << dosya_hata_cumlesi(e, QFileInfo(k.yol).fileName());
        }
    }
    if (!hatalar.isEmpty())
        Q_EMIT bilgi(QStringLiteral("%1 dosya indirildi · %2 dosya indirilemedi — %3").arg(yeniler.size()).arg(hatalar.size()).arg(hatalar.first()));
    else
        Q_EMIT bilgi(QStringLiteral("%1 dosya İndirilenler'e indi.").arg(yeniler.size()));
    if (!yeniler.isEmpty()) indirme_bildir(yeniler, dugme_hepsini_indir);
}

void CiktilarPaneli::dosya_ac(const fm::Cikti& kayit) {
    try {
        // A missing file is thrown on purpose, so that it takes the same path and wording as an
        // error from ac below.
        if (!QFileInfo(kayit.yol).isFile())
            throw cekirdek::DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kayit.yol)));
        ac(kayit.yol);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(dosya_hata_cumlesi(e, QFileInfo(kayit.yol).fileName(), QStringLiteral("Açılamadı")));
    }
}

void CiktilarPaneli::depo_ac() {
    if (firma.isEmpty()) return;
    QString dizin;
    try {
        dizin = sd::depo_dizini(fm::firma_dizini(firma));
    } catch (const std::exception& e) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(e));
        return;
    }
    // The folder comes into being with the first produced template, so for a new firm its absence
    // is normal and gets an explanation, not an error.
    if (!QFileInfo(dizin).isDir()) {
        Q_EMIT bilgi(QStringLiteral("Şablon klasörü henüz yok — bir şablon üretilince açılır."));
        return;
    }
    try {
        klasor_ac(dizin);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(e));
    }
}

void CiktilarPaneli::gecmis_ac() {
    // Both callbacks go through this pointer and do nothing once the panel is gone. The second one
    // refreshes the list, so a file taken back from the history shows its card again.
    QPointer<CiktilarPaneli> ben(this);
    std::unique_ptr<parca_gecmis::GecmisPenceresi> p(parca_gecmis::gecmis_penceresi(
        this, firma, {},
        QStringLiteral("Geçmişe alınmış fiş dosyaları. Satıra çift tıklayın; 'Çalışma Alanına Geri Al' dosyayı Çıktılar "
                       "paneline geri getirir — dosya silinmez, diskte ve fiş klasöründe durur."),
        {}, [ben](const QString& m) { if (ben) Q_EMIT ben->bilgi(m); },
        [ben](const QString&) { if (ben) ben->yenile(); }));
    modal::ac(*p);
}

} // namespace arayuz
