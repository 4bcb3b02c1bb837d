/*
 * Builds and drives the page that lists the companies: a searchable, sortable table with action
 * buttons above and below it, or a welcome card while the list is empty. The constructor creates
 * the widgets, connects them and ends in yenile, which reloads the records, rewrites the rows and
 * then settles visibility, filter, enabled buttons and the hint line in that order. Rows are tied
 * to records by the company name stored in the first column, because sorting moves rows away from
 * their place in the list. Several actions leave the page as signals carrying that name. The texts
 * of running Velon jobs are kept in members, so a refresh in the middle of a job shows them again.
 */
#include "Arayuz/firma/ekran_firmalar.h"

#include "Arayuz/firma/diyalog_plan_farki.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Altyapi/sistem.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/surum.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace arayuz {

namespace b = bicim;
namespace fm = cekirdek::firma;
namespace pb = parca_bildirim;

// Opens a folder, or for a file asks the system to point it out in its folder. The path is made
// absolute first, so the result does not depend on how the shell resolves a relative one.
void klasor_ac(const QString& yol) {
    const QFileInfo bilgi(yol);
    const QString tam = bilgi.absoluteFilePath();
    // isFile is false for a path that does not exist, so a missing path takes the shell branch
    // like a folder.
    const bool acildi = bilgi.isFile() ? altyapi::gezginde_goster(tam) : altyapi::kabukla_ac(tam);
    // A refusal becomes an exception instead of a return value, so callers have to be ready to
    // catch filesystem_error. The path goes in as UTF-16, which keeps Turkish letters intact
    // whatever the system code page is.
    if (!acildi)
        throw std::filesystem::filesystem_error("sistem klasörü açmayı reddetti", std::filesystem::path(tam.toStdU16String()),
                                                std::make_error_code(std::errc::io_error));
}

namespace {

// A cell cut to its column shows its whole text in its tooltip, above the cell's own tooltip.
class _KisaltanHucre : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning true tells the view that the tooltip is handled. In the other cases the base class
    // runs and shows the cell's ordinary tooltip, so cells that fit behave as usual.
    bool helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum, const QStyleOptionViewItem& secenek,
                   const QModelIndex& i) override {
        if (olay && gorunum && olay->type() == QEvent::ToolTip) {
            const QString metin = i.data(Qt::DisplayRole).toString();
            if (hucre_kisaldi(secenek, i, metin)) {
                // The cell's own tooltip follows the full text after a blank line. If it is empty
                // or merely equals the text it is left out, so the same words are not shown twice.
                const QString kendi = i.data(Qt::ToolTipRole).toString();
                QToolTip::showText(olay->globalPos(),
                                   kendi.isEmpty() || kendi == metin ? metin : metin + QStringLiteral("\n\n") + kendi,
                                   gorunum->viewport(), gorunum->visualRect(i));
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, i);
    }
    // Tells whether the text is wider than the room the cell has for it. The option is copied and
    // filled from the index first, so that the item's own font is measured; company names are bold
    // and need more room than the view's default font would suggest.
    bool hucre_kisaldi(const QStyleOptionViewItem& secenek, const QModelIndex& i, const QString& metin) const {
        QStyleOptionViewItem o(secenek);
        initStyleOption(&o, i);
        const QStyle* st = o.widget ? o.widget->style() : QApplication::style();
        // Item views keep the focus frame margin plus one pixel free on both sides of the text.
        // With a margin of 2 that is 2 * (2 + 1) = 6, so a cell 100 pixels wide counts as cut once
        // its text needs more than 94.
        const int pay = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1);
        return o.fontMetrics.horizontalAdvance(metin) > o.rect.width() - pay;
    }
};

const QString ARAMA_IPUCU = QStringLiteral(
    "Firma adında arar (Türkçe harfler katlanır). Listede yazmaya başlamak da buraya geçirir; Enter ilk görünen "
    "firmayı açar.");
const QString VELON_BILANCO_IPUCU = QStringLiteral(
    "Velon Müşteri Listesi'nden çalışma yılının 1.Sınıf (bilanço esası) firmalarını okur; seçtiklerinizi BİLANÇO "
    "olarak ekler. SALT OKUMA — Velon'da hiçbir şey değişmez.");
const QString VELON_ISLETME_IPUCU = QStringLiteral(
    "Velon Müşteri Listesi'nden çalışma yılının 2.Sınıf firmalarını okur; seçtiklerinizi İŞLETME DEFTERİ olarak "
    "ekler. SALT OKUMA — Velon'da hiçbir şey değişmez.");
const QString DUZENLE_IPUCU = QStringLiteral(
    "Firma bilgilerini düzenler: firmanın muhasebe programındaki kısa adı (ve vergi no'su) — Velon'a Gönder firmayı "
    "bu adla seçer.");
const QString PLAN_VELON_IPUCU = QStringLiteral(
    "Seçili firmanın hesap planını açık Velon oturumunuzdan indirir ve buradakiyle EŞİTLER: yeni / silinen / adı "
    "değişen hesapları bildirir, fark yoksa hiçbir şeye dokunmaz. Velon'da hiçbir şey değişmez. Oturum yoksa "
    "bağlantı kendiliğinden kurulur.");
const QString YEVMIYE_VELON_IPUCU = QStringLiteral(
    "Seçtiğiniz ayların yevmiyesini Velon'dan alır ve banka açıklamalarının hangi hesaba gittiğini öğrenir. Yalnız "
    "KESİN eşleşmeler hazır işaretli gelir, gerisini siz seçersiniz. Velon'da hiçbir şey değişmez. Hesap planı "
    "yüklü olmalıdır.");
const QString PLAN_IPUCU =
    QStringLiteral("Velon'un \"Hesap Planı Listesi\" Excel çıktısını (.xlsx) bekler: Velon › Hesap Planı › Excel'e Aktar.");
const QString YEVMIYE_IPUCU = QStringLiteral(
    "Velon'un 'Yevmiye Defteri' Excel çıktısını okur; banka fişlerindeki açıklama → hesap eşleşmelerini çıkarıp "
    "ONAYINIZLA firmanın hafızasına yazar. Sonraki ekstrelerde bu açıklamalar otomatik tanınır. Hesap planı yüklü "
    "olmalıdır.");
const QString TOPLU_EKSTRE_IPUCU = QStringLiteral(
    "Seçili firmanın TÜM banka ekstrelerini tek pencerede yükler; dosyalar IBAN/şube-hesap kimliğinden hesaplara "
    "eşlenir, 'Yükle ve Çalıştır' toplu koşuyu başlatır.");
const QString TEMIZLE_IPUCU = QStringLiteral(
    "Seçili firmanın YÜKLENEN ve ÜRETİLEN verisini katman katman siler: üretilen fişler · hafıza (öğrenilenler) · "
    "Z/fatura kayıt havuzları · ekstreler · işlem defteri. Tanımlar (banka hesapları, kurallar, hesap planı) "
    "KORUNUR.");
const QString SIL_IPUCU = QStringLiteral(
    "Seçili firmayı siler. Birden çok firmayı silmek için Ctrl ya da Shift ile seçin — tek onayla hepsi silinir.");
const QString GELISMIS_IPUCU = QStringLiteral(
    "Basit görünümde gizlenen ileri düzey düğmeleri açar: Toplu Ekstre, Yevmiyeden Öğren, Temizle. Ayarlar › "
    "Genel'den yeniden gizlenir.");
const QString DEMO_IPUCU = QStringLiteral(
    "Uydurma verilerle örnek bir firma kurar: hesap planı, banka ekstresi ve hazır kurallar. Gerçek bir hesabı "
    "göstermez; denedikten sonra 'Firmayı Sil' ile kaldırabilirsiniz.");
const QString VELON_GRUP_IPUCU =
    QStringLiteral("Seçili firma için Velon'dan yapılan işler (salt okuma — Velon'da hiçbir şey değişmez).");
const QString DOSYA_GRUP_IPUCU =
    QStringLiteral("Seçili firma için dosyadan yapılan işler (Excel hesap planı · yevmiye · ekstreler).");

// Marks something the company lacks but could be given, such as a plan or a program name. The bare
// dash below stands for a cell that does not apply or has no record yet.
const QString YOK = QStringLiteral("— yok");
const QString TIRE = QStringLiteral("—");
const QString ALINIYOR = QStringLiteral("⟳ Velon'dan alınıyor…");
// Compared with the plan's file name to tell a plan that came from Velon from one loaded by hand;
// a match adds the Velon suffix to the plan cell.
const QString VELON_PLAN_DOSYASI = QStringLiteral("hesap_plani_velon.xlsx");
// Looked up in a company's eksikler list, so it has to match the wording used there exactly. If
// the two drift apart, the hint about loading the plan stops appearing.
const QString EKSIK_PLAN = QStringLiteral("hesap planı");
// Serves both as the fallback when no accounting program is configured and as the code whose
// presence in the settings turns the Velon buttons on.
const QString VELON_KODU = QStringLiteral("velon");
constexpr int UC_SATIRLIK_UYARI = 8;  // audit headings in the status tooltip

// The parent owns the button, so the callers need not delete it. An empty hint leaves the button
// without a tooltip.
QPushButton* dugme(const QString& metin, QWidget* ust, const QString& ipucu = {}) {
    auto* d = new QPushButton(metin, ust);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    return d;
}

// Gives an empty string for a value that is not a JSON string, where a direct get would throw.
// Records read from disk can thus hold an unexpected type without breaking the row.
QString yazi(const fm::Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// An empty colour keeps the table's default text colour; the plan cell relies on this while its
// job is running.
void renk_ver(QTableWidgetItem* o, const QString& renk) {
    if (!renk.isEmpty()) o->setForeground(QColor(renk));
}

// Looks at the recorded path alone and does not check that the file is still on disk.
bool plan_var(const fm::Firma& f) { return !f.plan_yolu.isEmpty(); }

} // namespace

// ---- Pure parts ----------------------------------------------------------------------------------

QString EkranFirmalar::_alt_metni(const QList<fm::Firma>& firmalar) {
    // Builds the line under the page title. Three balance-sheet companies, two of them ready, and
    // two işletme companies give "5 firma · 3 bilanço (2 hazır) · 2 işletme".
    if (firmalar.isEmpty()) return QStringLiteral("Henüz firma yok — Velon'dan alın ya da elle ekleyin");
    int bilanco = 0, hazir = 0, isletme = 0;
    for (const fm::Firma& f : firmalar) {
        if (f.isletme()) {
            ++isletme;
        } else {
            // Readiness is counted for balance-sheet companies alone, so the number in brackets is
            // at most the number in front of it.
            ++bilanco;
            if (f.hazir()) ++hazir;
        }
    }
    // The total is always present, while a book type with no company is left out instead of being
    // shown as zero.
    QStringList parcalar{QStringLiteral("%1 firma").arg(firmalar.size())};
    if (bilanco) parcalar << QStringLiteral("%1 bilanço (%2 hazır)").arg(QString::number(bilanco), QString::number(hazir));
    if (isletme) parcalar << QStringLiteral("%1 işletme").arg(isletme);
    return parcalar.join(QStringLiteral(" · "));
}

EkranFirmalar::Ipucu EkranFirmalar::_siradaki_adim(int n, const std::optional<fm::Firma>& f, bool velon) {
    // The checks run from the broadest case to the narrowest and the first match wins. A multiple
    // selection comes first because f is empty then and would otherwise be taken for no selection
    // at all.
    if (n > 1)
        return {QStringLiteral("%1 firma seçili — 'Seçilenleri Sil' hepsine uygulanır; öteki işler tek firma ister.").arg(n),
                {}};
    if (!f) return {QStringLiteral("Bir firma seçin — çift tık ya da Enter firmayı açar."), {}};
    // İşletme companies leave here before the plan and statement checks, since those steps do not
    // apply to them. Unreadable records still come first, so that the problem is not hidden behind
    // a general hint.
    if (f->isletme()) {
        if (!f->okunamayanlar.isEmpty()) return {f->liste_durumu().metin, {}};
        return {QStringLiteral("İşletme defteri — 'Firmayı Aç' ile Z Raporu Girişi ve Giderler'e geçin."), {}};
    }
    // The statement name is shortened to keep the hint on one line; its full path goes into the
    // tooltip.
    if (f->hazir()) return {QStringLiteral("Ekstre: ") + b::kisalt(f->ekstre_adi(), 52), f->ekstre_yolu};
    // Unreadable records are reported before missing ones, because something that failed to load
    // may look missing without being so.
    if (!f->okunamayanlar.isEmpty()) return {f->durum_metni(), {}};
    // The Velon button is named in the advice only when Velon is configured, as that button is
    // hidden otherwise.
    if (f->eksikler.contains(EKSIK_PLAN))
        return {QStringLiteral("Sıradaki adım: hesap planını yükleyin — %1.")
                    .arg(velon ? QStringLiteral("'Planı Velon'dan Al' ya da 'Hesap Planı Yükle'")
                               : QStringLiteral("'Hesap Planı Yükle'")),
                {}};
    return {QStringLiteral("Sıradaki adım: 'Firmayı Aç' ile banka hesabını tanımlayıp ekstreyi yükleyin."),
            f->durum_metni()};
}

EkranFirmalar::Hucre EkranFirmalar::_plan_hucresi(const fm::Firma& f, bool is_suruyor) {
    Hucre h;
    const auto zaman = f.plan_zamani();
    // The time is stored as seconds for sorting, separately from the text. Without a known time
    // the value keeps its default.
    if (zaman) h.deger = double(zaman->toSecsSinceEpoch());
    // An işletme company that does have a plan skips this branch and is shown like any other
    // company with a plan.
    if (f.isletme() && !plan_var(f)) {
        h.metin = TIRE;
        h.renk = QString::fromLatin1(b::RENK_SOLUK);
        h.ipucu = QStringLiteral("İşletme defterinde hesap planı kullanılmaz.");
    } else if (plan_var(f)) {
        // The Velon suffix hangs on the date, so a plan whose time is unknown reads just "✔
        // yüklendi" even when its file name matches.
        h.metin = zaman ? QStringLiteral("✔ ") + zaman->toString(QStringLiteral("dd.MM.yyyy")) +
                              (f.plan_adi() == VELON_PLAN_DOSYASI ? QStringLiteral(" · Velon") : QString())
                        : QStringLiteral("✔ yüklendi");
        h.renk = QString::fromLatin1(b::RENK_OK);
        QStringList satirlar{
            QStringLiteral("Plan yüklendi: %1").arg(zaman ? zaman->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("?")),
            QStringLiteral("Dosya: %1").arg(f.plan_adi())};
        fm::Json son = fm::Json::object();
        // Reading the history can throw, and one bad file must not stop the whole table from being
        // filled.
        try {
            son = cekirdek::plan_esitle::son_esitleme(f.dizin);
        } catch (...) {
            son = fm::Json::object();  // an unreadable history counts as none
        }
        if (son.is_object() && !son.empty())
            satirlar << QStringLiteral("Son Velon eşitlemesi: %1 — %2")
                            .arg(cekirdek::plan_esitle::zaman_metni(son), cekirdek::plan_esitle::kayit_ozeti(son));
        else
            satirlar << QStringLiteral("Velon ile henüz eşitlenmedi.");
        satirlar << QStringLiteral("Çift tıklayın: hangi hesaplar farklı (eşitleme ayrıntısı).");
        h.ipucu = satirlar.join(u'\n');
    } else {
        h.metin = YOK;
        h.renk = QString::fromLatin1(b::RENK_UYARI);
        h.ipucu = QStringLiteral(
            "Hesap planı yüklenmedi — banka hesabı eklenemez, kural yazılamaz. Firmayı seçip “Hesap Planı Yükle” "
            "deyin.");
    }
    // Applied last so that it overrides each of the three cases above. Only the text and colour
    // change; the tooltip and the sort value stay, so the row keeps its place under a sort by plan
    // while the job runs.
    if (is_suruyor) {
        h.metin = ALINIYOR;
        h.renk.clear();
    }
    return h;
}

// ---- Building ----------------------------------------------------------------------------------

EkranFirmalar::EkranFirmalar(QWidget* ust) : QWidget(ust) {
    // The widgets are created from top to bottom in the order they appear. Nothing here decides
    // what is visible for the current data; the refresh started by the last call does that.
    setObjectName(QStringLiteral("ekran_firmalar"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 18, 20, 16);
    d->setSpacing(10);

    // 1. Header band.
    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* sd = new QHBoxLayout(serit);
    sd->setContentsMargins(14, 10, 14, 10);
    sd->setSpacing(12);
    dugme_ana = dugme(QStringLiteral("‹ Ana Sayfa"), serit);
    auto* simge = new QLabel(serit);
    // The pixmap is requested at the label's fixed 28 by 28 size, so it is neither cropped nor
    // padded.
    simge->setPixmap(b::font_ikon(0xE731, 16).pixmap(28, 28));
    simge->setFixedSize(28, 28);
    auto* ad_kutusu = new QWidget(serit);
    auto* ak = new QVBoxLayout(ad_kutusu);
    ak->setContentsMargins(0, 0, 0, 0);
    ak->setSpacing(0);
    auto* baslik = new QLabel(QStringLiteral("Firma Yönetimi"), ad_kutusu);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    alt = new b::EtiketDar(QString(), ad_kutusu);
    alt->setObjectName(QStringLiteral("altbaslik"));
    alt->setTextFormat(Qt::PlainText);
    ak->addWidget(baslik);
    ak->addWidget(alt);
    b::daraltilabilir({ad_kutusu, baslik});
    dugme_ayarlar = dugme(QStringLiteral("Ayarlar"), serit);
    sd->addWidget(dugme_ana);
    sd->addWidget(simge);
    sd->addWidget(ad_kutusu, 1);
    sd->addWidget(dugme_ayarlar);
    d->addWidget(serit);

    // 2. Toolbar.
    auto* arac = new QHBoxLayout;
    arac->setContentsMargins(0, 0, 0, 0);
    arac->setSpacing(10);
    arama = new QLineEdit(this);
    arama->setObjectName(QStringLiteral("arama"));
    arama->setPlaceholderText(QStringLiteral("Firma ara…"));
    arama->setToolTip(ARAMA_IPUCU);
    arama->setClearButtonEnabled(true);
    arama->setMinimumWidth(180);
    arama->setMaximumWidth(360);
    dugme_velon_bilanco = dugme(QStringLiteral("Bilanço Firmaları…"), this, VELON_BILANCO_IPUCU);
    dugme_velon_isletme = dugme(QStringLiteral("İşletme Firmaları…"), this, VELON_ISLETME_IPUCU);
    dugme_yeni = dugme(QStringLiteral("Yeni Firma Ekle"), this);
    dugme_toplu = dugme(QStringLiteral("Toplu Firma Ekle"), this);
    grup_velon_al = new b::DugmeGrubu(QStringLiteral("VELON'DAN FİRMA AL"), {dugme_velon_bilanco, dugme_velon_isletme}, true, this);
    grup_elle = new b::DugmeGrubu(QStringLiteral("ELLE EKLE"), {dugme_yeni, dugme_toplu}, false, this);
    arac_seridi = new b::SaranDugmeler({grup_velon_al, grup_elle}, this, true, false);
    arac_seridi->setObjectName(QStringLiteral("arac_seridi"));
    arac->addWidget(arama, 0, Qt::AlignTop);
    arac->addWidget(arac_seridi, 1);
    d->addLayout(arac);

    // 3. The table, or the empty-state card in its place.
    tablo = new QTableWidget(0, SUTUN_SAYISI, this);
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(34);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected so that companies can be deleted together. The other company
    // actions need a single one and are disabled by _secim_degisti otherwise.
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // With sorting on, writing a cell can move its row at once, which is why yenile turns it off
    // while filling the table.
    tablo->setSortingEnabled(true);
    QHeaderView* yb = tablo->horizontalHeader();
    yb->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    yb->setHighlightSections(false);
    yb->setSectionResizeMode(QHeaderView::Interactive);
    // Qt sizes these three columns by their content. _sutunlari_paylastir reads their widths as
    // given and shares out the rest, so a column added here must also be added to its fixed list.
    for (const int s : {int(DEFTER), int(ISLEM), int(MUTABAKAT)}) yb->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    // setItemDelegate does not take ownership, so the table is passed as parent to have the
    // delegate deleted with it.
    tablo->setItemDelegate(new _KisaltanHucre(tablo));
    tablo->setTextElideMode(Qt::ElideRight);
    _sutunlari_paylastir();
    // Two filters are needed because the events arrive at different objects: key presses at the
    // table, resizes of the visible area at its viewport.
    tablo->installEventFilter(this);
    tablo->viewport()->installEventFilter(this);
    d->addWidget(tablo, 1);

    // The table and the card have the same stretch and take turns: yenile shows one and hides the
    // other, so the bottom block stays where it is.
    d->addWidget(_bos_alani_kur(), 1);

    // 4. Bottom block.
    alt_blok = new QWidget(this);
    auto* ab = new QVBoxLayout(alt_blok);
    ab->setContentsMargins(0, 0, 0, 0);
    ab->setSpacing(6);
    dugme_ac = dugme(QStringLiteral("Firmayı Aç"), alt_blok);
    dugme_ac->setObjectName(QStringLiteral("birincil"));
    dugme_ac->setDefault(true);
    dugme_duzenle = dugme(QStringLiteral("Düzenle…"), alt_blok, DUZENLE_IPUCU);
    dugme_klasor = dugme(QStringLiteral("Klasörü Aç"), alt_blok);
    dugme_plan_velon = dugme(QStringLiteral("Planı Velon'dan Al"), alt_blok, PLAN_VELON_IPUCU);
    dugme_yevmiye_velon = dugme(QStringLiteral("Velon'dan Öğren…"), alt_blok, YEVMIYE_VELON_IPUCU);
    dugme_plan = dugme(QStringLiteral("Hesap Planı Yükle"), alt_blok, PLAN_IPUCU);
    dugme_yevmiye = dugme(QStringLiteral("Yevmiyeden Öğren…"), alt_blok, YEVMIYE_IPUCU);
    dugme_toplu_ekstre = dugme(QStringLiteral("Toplu Ekstre…"), alt_blok, TOPLU_EKSTRE_IPUCU);
    dugme_temizle = dugme(QStringLiteral("Temizle…"), alt_blok, TEMIZLE_IPUCU);
    dugme_sil = dugme(QStringLiteral("Firmayı Sil"), alt_blok, SIL_IPUCU);
    dugme_sil->setObjectName(QStringLiteral("tehlikeli"));
    dugme_gelismis = dugme(QStringLiteral("Gelişmiş…"), alt_blok, GELISMIS_IPUCU);
    dugme_gelismis->setObjectName(QStringLiteral("kucuk"));
    grup_temel = new b::DugmeGrubu(QString(), {dugme_ac, dugme_duzenle, dugme_klasor}, false, alt_blok);
    grup_velon = new b::DugmeGrubu(QStringLiteral("VELON'DAN (SEÇİLİ)"), {dugme_plan_velon, dugme_yevmiye_velon}, true, alt_blok);
    grup_velon->setToolTip(VELON_GRUP_IPUCU);
    grup_dosya = new b::DugmeGrubu(QStringLiteral("ELLE (SEÇİLİ)"), {dugme_plan, dugme_yevmiye, dugme_toplu_ekstre}, false, alt_blok);
    grup_dosya->setToolTip(DOSYA_GRUP_IPUCU);
    grup_bakim = new b::DugmeGrubu(QString(), {dugme_temizle, dugme_sil, dugme_gelismis}, false, alt_blok);
    eylem_seridi = new b::SaranDugmeler({grup_temel, grup_velon, grup_dosya, grup_bakim}, alt_blok, true, true);
    eylem_seridi->setObjectName(QStringLiteral("eylem_seridi"));
    ipucu = new QLabel(alt_blok);
    ipucu->setObjectName(QStringLiteral("altbaslik"));
    ipucu->setTextFormat(Qt::PlainText);
    // The Ignored width policy lets the label shrink below its text, so a long hint cannot force
    // the window to grow.
    ipucu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ab->addWidget(eylem_seridi);
    ab->addWidget(ipucu);
    b::daraltilabilir({alt_blok, eylem_seridi, ipucu});
    d->addWidget(alt_blok);

    // This has to stay last. It ends with the first yenile, which touches the table, the card, the
    // hint and the button groups, so all of them must exist by then.
    _baglantilari_kur();
}

// The empty-state card standing in the table's place while there is no company.
QWidget* EkranFirmalar::_bos_alani_kur() {
    // This container is not kept in a member; yenile reaches it as the parent of bos_kart, so the
    // card must remain its direct child.
    auto* bos_alan = new QWidget(this);
    bos_alan->setObjectName(QStringLiteral("bos_alan"));
    auto* ba = new QVBoxLayout(bos_alan);
    ba->setContentsMargins(0, 0, 0, 0);
    // The stretch of 2 above and 3 below puts the card a little over the middle: of 500 spare
    // pixels, 200 go above it and 300 below.
    ba->addStretch(2);
    auto* bsat = new QHBoxLayout;
    bsat->addStretch(1);
    bos_kart = new QFrame(bos_alan);
    bos_kart->setObjectName(QStringLiteral("kart"));
    auto* kd = new QVBoxLayout(bos_kart);
    kd->setContentsMargins(40, 32, 40, 32);
    kd->setSpacing(10);
    auto* kb = new QLabel(QStringLiteral("%1'a hoş geldiniz").arg(QString::fromUtf8(cekirdek::surum::UYGULAMA)), bos_kart);
    kb->setObjectName(QStringLiteral("baslik"));
    kb->setAlignment(Qt::AlignCenter);
    auto* km = new QLabel(QStringLiteral("Banka ekstresini Velon fiş dosyasına çeviren akış üç adımda kurulur:\n\n"
                                         "1.  Firmanızı ekleyin\n"
                                         "2.  Velon'dan indirdiğiniz hesap planını yükleyin\n"
                                         "3.  Banka hesabını tanımlayıp ekstreyi yükleyin — gerisini “Aktarımı Çalıştır” yapar."),
                          bos_kart);
    km->setObjectName(QStringLiteral("altbaslik"));
    km->setWordWrap(true);
    km->setTextFormat(Qt::PlainText);
    dugme_bos_yeni = dugme(QStringLiteral("Yeni Firma Ekle"), bos_kart);
    dugme_bos_yeni->setObjectName(QStringLiteral("birincil"));
    dugme_bos_demo = dugme(QStringLiteral("Demo Firmayı Kur"), bos_kart, DEMO_IPUCU);
    auto* kdug = new QHBoxLayout;
    kdug->addStretch(1);
    kdug->addWidget(dugme_bos_yeni);
    kdug->addWidget(dugme_bos_demo);
    kdug->addStretch(1);
    auto* kn = new QLabel(QStringLiteral("Demo firması gerçek veri içermez — programı denemenin en hızlı yolu budur."), bos_kart);
    kn->setObjectName(QStringLiteral("altbaslik"));
    kn->setAlignment(Qt::AlignCenter);
    kn->setWordWrap(true);
    kd->addWidget(kb);
    kd->addWidget(km);
    kd->addLayout(kdug);
    kd->addWidget(kn);
    bsat->addWidget(bos_kart);
    bsat->addStretch(1);
    ba->addLayout(bsat);
    ba->addStretch(3);
    // Starts hidden so that it does not show together with the table before yenile has counted the
    // companies.
    bos_alan->hide();
    return bos_alan;
}

// The buttons', the table's and the search box's signals. No handler reads the toggle flag a
// button's press carries.
void EkranFirmalar::_baglantilari_kur() {
    // Makes a click handler from a signal that takes a company name. The selection is read at the
    // moment of the click, not when connecting, and without a selected company nothing is emitted.
    const auto secili_ile = [this](auto isaret) {
        // The signal pointer is captured by value, because the handler outlives the call that
        // created it.
        return [this, isaret] {
            if (const auto f = secili_firma()) Q_EMIT(this->*isaret)(f->ad);
        };
    };
    connect(dugme_ana, &QPushButton::clicked, this, [this] { Q_EMIT ana_sayfa_istendi(); });
    connect(dugme_ayarlar, &QPushButton::clicked, this, [this] { Q_EMIT ayarlar_istendi(); });
    connect(dugme_velon_bilanco, &QPushButton::clicked, this,
            [this] { Q_EMIT velon_firmalari_istendi(cekirdek::defter::BILANCO); });
    connect(dugme_velon_isletme, &QPushButton::clicked, this,
            [this] { Q_EMIT velon_firmalari_istendi(cekirdek::defter::ISLETME); });
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { _yeni_firma(); });
    // The welcome card has its own button for this, since the table's surroundings are partly
    // hidden while the list is empty; both lead to the same method.
    connect(dugme_bos_yeni, &QPushButton::clicked, this, [this] { _yeni_firma(); });
    connect(dugme_toplu, &QPushButton::clicked, this, [this] { _toplu_firma(); });
    connect(dugme_bos_demo, &QPushButton::clicked, this, [this] { Q_EMIT demo_istendi(); });
    connect(dugme_ac, &QPushButton::clicked, this, secili_ile(&EkranFirmalar::firma_acildi));
    connect(dugme_plan_velon, &QPushButton::clicked, this, secili_ile(&EkranFirmalar::plan_esitle_istendi));
    connect(dugme_yevmiye_velon, &QPushButton::clicked, this, secili_ile(&EkranFirmalar::velon_ogren_istendi));
    connect(dugme_toplu_ekstre, &QPushButton::clicked, this, secili_ile(&EkranFirmalar::toplu_ekstre_istendi));
    connect(dugme_temizle, &QPushButton::clicked, this, secili_ile(&EkranFirmalar::temizlik_istendi));
    connect(dugme_gelismis, &QPushButton::clicked, this, [this] { Q_EMIT gelismis_istendi(); });
    connect(dugme_klasor, &QPushButton::clicked, this, [this] { _klasor_ac(); });
    connect(dugme_duzenle, &QPushButton::clicked, this, [this] { _firma_duzenle(); });
    connect(dugme_plan, &QPushButton::clicked, this, [this] { _hesap_plani_sec(); });
    connect(dugme_yevmiye, &QPushButton::clicked, this, [this] { _yevmiye_sec(); });
    connect(dugme_sil, &QPushButton::clicked, this, [this] { _sil_tiklandi(); });
    // Widgets refuse drops by default, so without this a file dragged over the page would not
    // reach it.
    setAcceptDrops(true);
    // textChanged also fires for text set by code, so a letter passed on by eventFilter filters
    // the table without a further call.
    connect(arama, &QLineEdit::textChanged, this, [this] { _filtrele(); });
    connect(arama, &QLineEdit::returnPressed, this, [this] { _aramadan_ac(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _secim_degisti(); });
    // Activation covers both a double click and Enter on a row, which the handler treats alike.
    connect(tablo, &QTableWidget::cellActivated, this, [this](int s, int k) { _satir_etkinlesti(s, k); });

    // Fills the page for the first time, after the connections, so that everything it triggers
    // already has its handler.
    yenile();
}

// ---- Refresh -------------------------------------------------------------------------------------

void EkranFirmalar::yenile() {
    // Remembered by name, since the rows are rebuilt and sorted again and the old row number may
    // then belong to another company.
    const QString secili = secili_firma_adi();
    try {
        firmalar = fm::firmalari_listele();
    } catch (...) {
        firmalar.clear();  // an unlistable companies folder shows the empty page
    }
    // Holds back the table's selection signals while rows are removed and rewritten; otherwise
    // _secim_degisti would run against a half-filled table. The _filtrele call near the end runs
    // it once on the finished one.
    const QSignalBlocker durdur(tablo);
    // With sorting active, a cell written into the sort column could move its row, and the cells
    // that follow would land in another company's row.
    tablo->setSortingEnabled(false);
    tablo->setRowCount(0);
    QStringList programlar;
    try {
        programlar = cekirdek::ayarlar::muhasebe_programlari();
    } catch (...) {
        programlar.clear();
    }
    // The first configured program gets the column; the others are mentioned in its tooltip. With
    // none configured the column falls back to Velon. Removing the chosen code keeps it from being
    // listed twice in the tooltip.
    program_kodu = programlar.value(0, VELON_KODU);
    programlar.removeAll(program_kodu);
    tablo->setHorizontalHeaderLabels(
        {QStringLiteral("FİRMA ADI"), QStringLiteral("DEFTER"),
         QStringLiteral("%1 ADI").arg(cekirdek::ayarlar::program_adi_buyuk(program_kodu)), QStringLiteral("HESAP PLANI"),
         QStringLiteral("YEVMİYE"), QStringLiteral("SON İŞLEM"), QStringLiteral("SON DURUM"),
         QStringLiteral("SON MUTABAKAT")});
    // The rows exist before the items are set, since an item set outside the row range would not
    // appear. Row i matches firmalar[i] only until sorting is turned back on.
    tablo->setRowCount(int(firmalar.size()));
    for (int i = 0; i < firmalar.size(); ++i) _satir_yaz(i, firmalar[i], programlar);
    // Turning sorting on sorts at once by the column and direction the header shows, so the user's
    // own choice survives a refresh.
    tablo->setSortingEnabled(true);
    // The name order is imposed on the first fill alone; doing it again would undo the sort the
    // user has picked since.
    if (_ilk_yenileme) {
        tablo->sortItems(FIRMA, Qt::AscendingOrder);
        _ilk_yenileme = false;
    }
    // The text of a running list job takes precedence over the counts, so a refresh in between
    // does not wipe its progress.
    alt->setText(_velon_is_metni.isEmpty() ? _alt_metni(firmalar)
                                           : QStringLiteral("Velon'dan firma listesi alınıyor — %1").arg(_velon_is_metni));
    const bool bos = firmalar.isEmpty();
    QWidget* bos_alan = bos_kart->parentWidget();
    bos_alan->setVisible(bos);
    bos_kart->setVisible(bos);
    tablo->setVisible(!bos);
    ipucu->setVisible(!bos);
    arama->setVisible(!bos);
    // Rereads the settings too, so a change of view or program takes effect with the next refresh.
    gorunumu_uygula();
    // The old selection is dropped first, so if the remembered company no longer exists nothing is
    // selected, rather than whichever row took its place.
    tablo->clearSelection();
    if (!secili.isEmpty()) firma_sec(secili);
    // Applies the search text to the new rows, which all start visible, and updates the buttons
    // and the hint for the restored selection.
    _filtrele();
    // Done once more at the end, because the widths depend on the cell contents and on the room
    // left after the visibility changes.
    _sutunlari_paylastir();
}

// Writes the eight cells of one row, which must already exist, with sorting off. The table takes
// ownership of the items. A missing or malformed part of the record ends up as a dash, a muted
// colour or a general tooltip instead of an error.
void EkranFirmalar::_satir_yaz(int satir, const fm::Firma& f, const QStringList& diger_programlar) {
    namespace ay = cekirdek::ayarlar;
    const QString soluk = QString::fromLatin1(b::RENK_SOLUK);
    const QString uyari = QString::fromLatin1(b::RENK_UYARI);
    const QString ok = QString::fromLatin1(b::RENK_OK);

    auto* ad = new QTableWidgetItem(f.ad);
    // This is the row's key, read back by _satir_anahtari. It travels with the item when the table
    // is sorted, so it must be set on the name column of each row.
    ad->setData(Qt::UserRole, f.ad);
    ad->setFont(b::kalin(10));
    tablo->setItem(satir, FIRMA, ad);

    auto* defter = new QTableWidgetItem(cekirdek::defter::kisa_ad(f.defter_turu));
    // İşletme is set in bold and the balance-sheet type is muted, so the exception stands out in
    // the column.
    if (f.isletme())
        defter->setFont(b::kalin(10));
    else
        renk_ver(defter, soluk);
    // Lists the modules the book type opens, in capitals, for the second line of the tooltip. The
    // third line depends on whether the type was recorded or is only assumed by default.
    QStringList moduller;
    for (const QString& m : cekirdek::defter::moduller(f.defter_turu)) moduller << m.toUpper();
    defter->setToolTip(QStringList{QStringLiteral("%1 — %2").arg(cekirdek::defter::tur_adi(f.defter_turu),
                                                                 cekirdek::defter::tur_aciklamasi(f.defter_turu)),
                                   QStringLiteral("Açık modüller: %1.").arg(moduller.join(QStringLiteral(", "))),
                                   f.defter_kayitli
                                       ? QStringLiteral("Değiştirmek için firmayı seçip 'Düzenle…' deyin.")
                                       : QStringLiteral("Bu firmada tür henüz İŞARETLENMEDİ — varsayılan sayılıyor. "
                                                        "'Düzenle…' ile kesinleştirin.")}
                           .join(u'\n'));
    tablo->setItem(satir, DEFTER, defter);

    const QString kisa = f.program_adi(program_kodu);
    auto* program = new QTableWidgetItem(kisa.isEmpty() ? YOK : kisa);
    const QString program_gorunen = ay::program_adi(program_kodu);
    if (kisa.isEmpty()) {
        renk_ver(program, uyari);
        program->setToolTip(QStringLiteral("%1'daki adı girilmedi — firmayı seçip 'Düzenle…' deyin. Girilmezse ilk "
                                           "gönderimde sorulur.")
                                .arg(program_gorunen));
    } else {
        QStringList s{QStringLiteral("%1: %2").arg(program_gorunen, kisa)};
        // Programs in which the company has no name yet are skipped, so the tooltip lists just the
        // names that exist.
        for (const QString& kod : diger_programlar)
            if (const QString a = f.program_adi(kod); !a.isEmpty()) s << QStringLiteral("%1: %2").arg(ay::program_adi(kod), a);
        if (!f.vergi_no().isEmpty()) s << QStringLiteral("Vergi no: %1").arg(f.vergi_no());
        // A stored Velon identity means the company has been matched before; the name it has in
        // the customer list is added when known.
        if (!f.velon_kimligi().isEmpty()) {
            const QString liste_adi = f.program_eslemesi.sirket_adi;
            s << QStringLiteral("%1'da firma ÖĞRENİLDİ%2 — sonraki gönderimlerde müşteri listesi taranmaz.")
                     .arg(program_gorunen,
                          liste_adi.isEmpty() ? QString() : QStringLiteral(" (listede: %1)").arg(liste_adi));
        }
        program->setToolTip(s.join(u'\n'));
    }
    tablo->setItem(satir, PROGRAM, program);

    // The check for a running job comes first, so a record with an empty name does not match the
    // idle state, in which _plan_isi is empty as well.
    const Hucre p = _plan_hucresi(f, !_plan_isi.isEmpty() && _plan_isi == f.ad);
    // The time goes in as a number beside the displayed text, because dates written day first sort
    // wrongly as text: "02.01.2025" would come before "31.12.2024".
    auto* plan = new b::SayisalOge(p.deger, p.metin, true);
    renk_ver(plan, p.renk);
    plan->setToolTip(p.ipucu);
    tablo->setItem(satir, PLAN, plan);

    const int eslesme = f.yevmiye_ozeti.adet;
    // The journal time is the numeric value here, while the text shows the number of matches.
    // Without matches the sign depends on the book type: a dash for işletme, "yok" for the rest.
    auto* yevmiye = new b::SayisalOge(double(f.yevmiye_zamani()),
                                      eslesme > 0 ? QStringLiteral("✔ %1 eşleşme").arg(eslesme)
                                                  : (f.isletme() ? TIRE : YOK),
                                      true);
    if (eslesme > 0) {
        renk_ver(yevmiye, ok);
        yevmiye->setToolTip(
            QStringList{f.yevmiye_metni(),
                        QStringLiteral("Yevmiye defterinden %1 eşleşme öğrenildi (hafızada, kaynak: yevmiye).").arg(eslesme),
                        QStringLiteral("Yeni bir defter öğretmek için Excel'i bu satıra sürükleyip bırakın ya da "
                                       "'Yevmiyeden Öğren…' düğmesini kullanın.")}
                .join(u'\n'));
    } else if (f.isletme()) {
        renk_ver(yevmiye, soluk);
        yevmiye->setToolTip(QStringLiteral("İşletme defterinde yevmiye öğrenmesi yok — Z Raporu Girişi ve Giderler "
                                           "kendi 'Velon'dan Öğren' düğmesini kullanır."));
    } else {
        renk_ver(yevmiye, soluk);
        QStringList s{QStringLiteral("Bu firmaya yevmiye defterinden henüz öğrenme yapılmadı."),
                      QStringLiteral("Bu hücreye ÇİFT TIKLAYIN ya da Yevmiye Defteri Excel'ini bu satıra sürükleyip "
                                     "bırakın — banka, fatura, Z ve POS öğrenmesi birlikte çıkarılır.")};
        // Added because learned matches refer to account codes, which come from the plan.
        if (!plan_var(f)) s << QStringLiteral("Önce hesap planını yükleyin — öğrenme hesap kodu yazar.");
        yevmiye->setToolTip(s.join(u'\n'));
    }
    tablo->setItem(satir, YEVMIYE, yevmiye);

    const QString islem_metni = f.son_islem_metni();
    auto* islem = new QTableWidgetItem(islem_metni.isEmpty() ? TIRE : islem_metni);
    if (islem_metni.isEmpty()) renk_ver(islem, soluk);
    tablo->setItem(satir, ISLEM, islem);

    const fm::ListeDurumu ld = f.liste_durumu();
    auto* durum = new QTableWidgetItem(ld.metin);
    // A level missing from the colour table falls back to the muted colour.
    durum->setForeground(b::DURUM_RENGI.value(ld.seviye, QColor(b::RENK_SOLUK)));
    // Collects the first headings up to the limit and skips entries that are not strings. Of
    // twelve valid headings the tooltip shows eight.
    QStringList basliklar;
    // The type and the key are checked before the lookup, since indexing a constant JSON value by
    // a key it does not hold is not allowed.
    if (f.son_islem.is_object() && f.son_islem.contains("uyari_basliklari") && f.son_islem["uyari_basliklari"].is_array())
        for (const fm::Json& h : f.son_islem["uyari_basliklari"])
            if (basliklar.size() < UC_SATIRLIK_UYARI && h.is_string()) basliklar << QStringLiteral("· ") + yazi(h);
    // The most specific tooltip wins: the audit headings, then a pointer to where the details are
    // found, and finally the status text itself.
    if (!basliklar.isEmpty())
        durum->setToolTip(QStringLiteral("Denetim uyarıları:\n") + basliklar.join(u'\n'));
    else if (!f.son_durum_metni().isEmpty())
        durum->setToolTip(QStringLiteral("Ayrıntı: firma sayfası → sonuç paneli → Denetim sekmesi."));
    else
        durum->setToolTip(ld.metin);
    tablo->setItem(satir, DURUM, durum);

    const QString mutabakat_metni = f.son_mutabakat_metni();
    auto* mutabakat = new QTableWidgetItem(mutabakat_metni.isEmpty() ? TIRE : mutabakat_metni);
    if (mutabakat_metni.isEmpty()) {
        renk_ver(mutabakat, soluk);
        mutabakat->setToolTip(QStringLiteral(
            "Mutabakat henüz yapılmadı — firma sayfasında sonuç panelinin Mutabakat sekmesinden yapılır."));
    } else {
        const fm::Json& m = f.son_mutabakat;
        // Only a stored boolean true counts as a match. A missing key or another type gives the
        // warning colour, so an incomplete record does not look reconciled.
        const bool temiz = m.contains("temiz") && m["temiz"].is_boolean() && m["temiz"].get<bool>();
        renk_ver(mutabakat, temiz ? ok : uyari);
        mutabakat->setToolTip(m.contains("ozet") ? yazi(m["ozet"]) : QString());
    }
    tablo->setItem(satir, MUTABAKAT, mutabakat);
}

// ---- Selection ---------------------------------------------------------------------------------

QString EkranFirmalar::_satir_anahtari(int satir) const {
    // Returns an empty string for a row without an item, which callers treat as no company.
    const QTableWidgetItem* o = tablo->item(satir, FIRMA);
    return o ? o->data(Qt::UserRole).toString() : QString();
}

std::optional<fm::Firma> EkranFirmalar::_kayit(const QString& ad) const {
    // Returns a copy, so the result stays valid when yenile replaces the list. An unknown name
    // gives nullopt, and with equal names the first record wins.
    for (const fm::Firma& f : firmalar)
        if (f.ad == ad) return f;
    return std::nullopt;
}

// Selects the company's row and makes it current, replacing any earlier selection. A name that is
// not in the table changes nothing.
void EkranFirmalar::firma_sec(const QString& ad) {
    for (int i = 0; i < tablo->rowCount(); ++i)
        if (_satir_anahtari(i) == ad) {
            tablo->clearSelection();
            tablo->setCurrentCell(i, FIRMA, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
}

QString EkranFirmalar::secili_firma_adi() const {
    // Several rows may be selected and their order in the selection is not fixed, so the topmost
    // is taken: with rows 5 and 2 selected, row 2 gives the name. Rows hidden by the filter count
    // here, unlike in secili_firmalar.
    int ilk = -1;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows())
        if (ilk < 0 || i.row() < ilk) ilk = i.row();
    return ilk < 0 ? QString() : _satir_anahtari(ilk);
}

std::optional<fm::Firma> EkranFirmalar::secili_firma() const {
    const QString ad = secili_firma_adi();
    // An empty name means nothing is selected and skips the search.
    return ad.isEmpty() ? std::nullopt : _kayit(ad);
}

QList<fm::Firma> EkranFirmalar::secili_firmalar() const {
    // Collects the selected companies from top to bottom as shown. Rows hidden by the search are
    // left out, so the count on the delete button covers what the user can see.
    QList<int> satirlar;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows())
        if (!tablo->isRowHidden(i.row())) satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<fm::Firma> l;
    for (const int s : satirlar)
        if (auto f = _kayit(_satir_anahtari(s))) l << *f;
    return l;
}

void EkranFirmalar::_filtrele() {
    // The search text and the company names go through the same folding, so both sides must keep
    // using it for Turkish letters to match. An empty key leaves all rows visible.
    const QString anahtar = fm::arama_anahtari(arama->text().trimmed());
    for (int i = 0; i < tablo->rowCount(); ++i)
        tablo->setRowHidden(i, !anahtar.isEmpty() && !fm::arama_anahtari(_satir_anahtari(i)).contains(anahtar));
    // Hiding a row sends no selection signal although it changes what secili_firmalar returns, so
    // the buttons have to be updated here.
    _secim_degisti();
}

void EkranFirmalar::_secim_degisti() {
    const QList<fm::Firma> secili = secili_firmalar();
    const int n = int(secili.size());
    // With more than one visible company selected f stays empty, and that alone disables the
    // single-company buttons below.
    const std::optional<fm::Firma> f = n <= 1 ? secili_firma() : std::nullopt;
    dugme_sil->setEnabled(n > 0);
    dugme_sil->setText(n > 1 ? QStringLiteral("Seçilenleri Sil (%1)").arg(n) : QStringLiteral("Firmayı Sil"));
    _eylemleri_diz();
    for (QPushButton* d : {dugme_ac, dugme_plan, dugme_klasor, dugme_duzenle, dugme_toplu_ekstre, dugme_temizle})
        d->setEnabled(bool(f));
    // A single plan job runs at a time: while _plan_isi holds a name the button is off for every
    // company, not just the one being fetched.
    dugme_plan_velon->setEnabled(f && _plan_isi.isEmpty());
    // Learning from the journal writes account codes, so both ways of doing it wait until the
    // company has a plan.
    dugme_yevmiye->setEnabled(f && plan_var(*f));
    dugme_yevmiye_velon->setEnabled(f && plan_var(*f));
    // Without a single company the two labels keep their last wording; the buttons are disabled
    // then.
    if (f) {
        dugme_plan->setText(plan_var(*f) ? QStringLiteral("Hesap Planı Değiştir") : QStringLiteral("Hesap Planı Yükle"));
        // The progress wording belongs to the company whose plan is being fetched. For the others
        // the label says whether a plan would be fetched for the first time or compared with the
        // existing one.
        dugme_plan_velon->setText(!_plan_isi.isEmpty() && _plan_isi == f->ad ? QStringLiteral("Velon'dan alınıyor…")
                                  : plan_var(*f)                              ? QStringLiteral("Planı Velon ile Eşitle")
                                                                              : QStringLiteral("Planı Velon'dan Al"));
    }
    const Ipucu ip = _siradaki_adim(n, f, _velon);
    ipucu->setText(ip.metin);
    ipucu->setToolTip(ip.ipucu);
}

void EkranFirmalar::_eylemleri_diz() {
    // Decides which buttons are shown, while _secim_degisti decides which are enabled. Visibility
    // depends on whether companies exist, on the simple view, on Velon being configured and on the
    // selected book type.
    const bool bos = firmalar.isEmpty();
    const QList<fm::Firma> secili = secili_firmalar();
    // Plan and journal buttons disappear only when exactly one işletme company is selected. A
    // mixed selection leaves them visible but disabled, so the strip does not jump while rows are
    // being added.
    const bool tek_isletme = secili.size() == 1 && secili.first().isletme();
    for (QPushButton* d : {dugme_ac, dugme_duzenle, dugme_klasor, dugme_sil}) d->setVisible(!bos);
    // These two exclude each other: the full view shows the clean-up button, the simple view shows
    // the one that asks for the full view.
    dugme_temizle->setVisible(!bos && !_basit);
    dugme_gelismis->setVisible(!bos && _basit);
    dugme_plan->setVisible(!bos && !tek_isletme);
    dugme_toplu_ekstre->setVisible(!bos && !_basit && !tek_isletme);
    dugme_yevmiye->setVisible(!bos && !_basit && !tek_isletme);
    dugme_plan_velon->setVisible(!bos && _velon && !tek_isletme);
    dugme_yevmiye_velon->setVisible(!bos && _velon && !tek_isletme);
    // The groups are refreshed before the strips that hold them, once the buttons' visibility is
    // settled. The toolbar's groups are included because gorunumu_uygula changes the Velon buttons
    // there just before calling this.
    for (b::DugmeGrubu* g : {grup_temel, grup_velon, grup_dosya, grup_bakim, grup_velon_al, grup_elle}) g->tazele();
    eylem_seridi->yeniden_diz();
    arac_seridi->yeniden_diz();
}

void EkranFirmalar::gorunumu_uygula() {
    // Reads the two settings the layout depends on. If they cannot be read the page still works,
    // with the full view but without the Velon buttons.
    try {
        _basit = cekirdek::ayarlar::basit_gorunum();
    } catch (...) {
        _basit = false;
    }
    try {
        _velon = cekirdek::ayarlar::muhasebe_programlari().contains(VELON_KODU);
    } catch (...) {
        _velon = false;
    }
    // Hiding the column frees its width, so the shares are worked out again right after.
    tablo->setColumnHidden(YEVMIYE, _basit);
    _sutunlari_paylastir();
    dugme_velon_bilanco->setVisible(_velon);
    dugme_velon_isletme->setVisible(_velon);
    _eylemleri_diz();
}

// ---- Keys and activation -----------------------------------------------------------------------

void EkranFirmalar::_sutunlari_paylastir() {
    // The columns of dates, counts and the book type keep their content's width and are never
    // cut; the text columns (the program's name, the status) give way down to a floor each, their
    // cells elided with the whole text in the tooltip; the company's name takes what is left, so
    // that the last column stays in the viewport without a sideways scroll.
    struct Pay {
        // A column with the width it would like and the floor below which it is not squeezed; the
        // difference is what it can give up.
        int sutun, istenen, taban;
    };
    // sizeHintForColumn is public in QAbstractItemView but protected in the table class, hence the
    // call through a base pointer.
    QAbstractItemView* g = tablo;
    const QHeaderView* yb = tablo->horizontalHeader();
    // Takes the wider of the header and the cells, so that neither is cut.
    const auto icerik = [&](int s) { return std::max(yb->sectionSizeHint(s), g->sizeHintForColumn(s)); };
    // The floor of the plan and journal columns is their content width, so they give up spare room
    // only. The name, program and status columns have fixed floors and may be elided.
    QList<Pay> paylar{{FIRMA, 170, 120},
                      {PROGRAM, 120, 80},
                      {PLAN, std::max(145, icerik(PLAN)), icerik(PLAN)},
                      {YEVMIYE, std::max(120, icerik(YEVMIYE)), icerik(YEVMIYE)},
                      {DURUM, 210, 110}};
    int sabit = 0;
    for (const int s : {int(DEFTER), int(ISLEM), int(MUTABAKAT)})
        if (!tablo->isColumnHidden(s)) sabit += yb->sectionSize(s);
    // Sums the wanted widths and the room to shrink over the visible columns; a hidden one must
    // not claim space.
    int istenen = 0, esnek = 0;
    for (const Pay& p : std::as_const(paylar))
        if (!tablo->isColumnHidden(p.sutun)) istenen += p.istenen, esnek += p.istenen - p.taban;
    const int alan = tablo->viewport()->width() - sabit;
    // The shortfall is limited to what the columns can give, and is zero when there is room
    // enough. Wanted widths of 645 in an area of 563 leave 82 to save; if the columns can give 205
    // in all, the whole 82 is shared out.
    const int fazla = std::clamp(istenen - alan, 0, esnek);
    for (const Pay& p : std::as_const(paylar)) {
        // Each column gives in proportion to its slack, rounded up so that the total does not
        // exceed the area. With 82 to save out of 205, a column wanting 170 with a floor of 120
        // gives 82 * 50 / 205 = 20 and ends at 150. The test for zero avoids a division by zero
        // when no column can shrink.
        const int pay = esnek > 0 ? int((qint64(fazla) * (p.istenen - p.taban) + esnek - 1) / esnek) : 0;
        const int en = std::max(p.taban, p.istenen - pay);
        // The name column goes through its own helper, as it also takes up the space left over.
        // The others are set only if the width really changes, which spares needless layout work
        // during a resize.
        if (p.sutun == FIRMA) b::esnek_sutun(tablo, FIRMA, en);
        else if (yb->sectionSize(p.sutun) != en) tablo->setColumnWidth(p.sutun, en);
    }
}

bool EkranFirmalar::eventFilter(QObject* nesne, QEvent* olay) {
    // The event is not consumed; the table still handles its own resize.
    if (nesne == tablo->viewport() && olay->type() == QEvent::Resize) _sutunlari_paylastir();
    if (nesne == tablo && olay->type() == QEvent::KeyPress) {
        // Lets the user start a search by typing while the table has the focus.
        const auto* t = static_cast<QKeyEvent*>(olay);
        const QString yazilan = t->text();
        // Ctrl and Alt combinations stay with the table, so shortcuts such as Ctrl+A keep working.
        // Shift is allowed, since capitals need it.
        const bool duz = !(t->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Arrow keys carry no text, and Enter and Space are neither letters nor digits, so all of
        // these keep their usual meaning in the table.
        const bool harf = !yazilan.isEmpty() && std::all_of(yazilan.cbegin(), yazilan.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        // The search box is hidden while there are no companies, and focus must not move to an
        // invisible field.
        if (duz && harf && arama->isVisible()) {
            arama->setFocus(Qt::OtherFocusReason);
            // The character is appended by hand, because the key press went to the table and would
            // otherwise be lost.
            arama->setText(arama->text() + yazilan);
            // Consumes the key, so the table's built-in search by typing does not also move the
            // current row.
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void EkranFirmalar::_aramadan_ac() {
    // Enter in the search box opens the topmost selected company if it is visible, otherwise the
    // first visible one. With row 4 selected but filtered out and rows 2 and 6 showing, row 2 is
    // opened.
    int satir = -1;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows())
        if (satir < 0 || i.row() < satir) satir = i.row();
    if (satir >= 0 && tablo->isRowHidden(satir)) satir = -1;
    for (int i = 0; satir < 0 && i < tablo->rowCount(); ++i)
        if (!tablo->isRowHidden(i)) satir = i;
    // The search matches nothing, so Enter does nothing.
    if (satir < 0) return;
    const QString ad = _satir_anahtari(satir);
    // Selects the row before the signal goes out, so the table shows the same company that is
    // being opened.
    firma_sec(ad);
    Q_EMIT firma_acildi(ad);
}

void EkranFirmalar::_satir_etkinlesti(int, int sutun) {
    // The company comes from the selection, not from the row argument; the column alone decides
    // what happens. The plan cell shows the differences, the journal cell starts learning and the
    // rest open the company.
    const auto f = secili_firma();
    if (!f) return;
    if (sutun == PLAN) {
        plan_farki_goster(f->ad);
    } else if (sutun == YEVMIYE) {
        // A double click reaches this cell even while the journal button is disabled or hidden, so
        // the same conditions are checked again and explained in a message. The book type is
        // tested first, because advice to load a plan would not help an işletme company.
        if (f->isletme())
            pb::bildir(this, cekirdek::yevmiye::ISLETME_MESAJI, QString::fromLatin1(pb::UYARI));
        else if (!plan_var(*f))
            pb::bildir(this,
                       QStringLiteral("%1 için önce hesap planını yükleyin — yevmiyeden öğrenme hesap kodu yazar.").arg(f->ad),
                       QString::fromLatin1(pb::UYARI));
        else
            _yevmiye_sec();
    } else {
        Q_EMIT firma_acildi(f->ad);
    }
}


// ---- Status entry points ---------------------------------------------------------------------------

void EkranFirmalar::velon_firma_isi_durumu(const QString& metin) {
    // An empty text means the job is over. The text is kept so that yenile can show it again, and
    // both list buttons stay disabled until it is cleared, which keeps a second list job from
    // being started here.
    _velon_is_metni = metin;
    dugme_velon_bilanco->setEnabled(metin.isEmpty());
    dugme_velon_isletme->setEnabled(metin.isEmpty());
    alt->setText(metin.isEmpty() ? _alt_metni(firmalar) : QStringLiteral("Velon'dan firma listesi alınıyor — %1").arg(metin));
}

void EkranFirmalar::plan_isi_durumu(const QString& ad, const QString& adim) {
    // The table is rebuilt only when the job moves to another company or ends; further steps for
    // the same company just change the hint. The name is stored before yenile, which reads it to
    // mark the row.
    if (ad != _plan_isi) {
        _plan_isi = ad;
        yenile();  // keeps the selected company
    }
    // Written after the refresh, which puts the usual next-step text into this label. It shows
    // only while the company being fetched is the selected one, and the next selection change
    // replaces it.
    if (!ad.isEmpty() && !adim.isEmpty() && secili_firma_adi() == ad)
        ipucu->setText(QStringLiteral("Hesap planı Velon'dan alınıyor — %1").arg(adim));
}

void EkranFirmalar::plan_farki_goster(const QString& ad) {
    // Holds its own copy of the record, so a refresh while the dialog is open does not pull the
    // data from under it. A name no longer in the list is ignored.
    const auto f = _kayit(ad);
    if (!f) return;
    PlanFarkDiyalogu d(*f, this);
    modal::ac(d);
}

// ---- New companies ----

} // namespace arayuz
