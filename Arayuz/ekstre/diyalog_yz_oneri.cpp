// The approval window of account suggestions for pending movement groups.
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Altyapi/sayi_eki.h"

#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz::diyalog_yz_oneri {

namespace {

namespace b = arayuz::bicim;
namespace on = cekirdek::oneri;

// yz_mi() matches this prefix against the start of a suggestion's source text, so the wording here
// and in the sources has to stay identical. Otherwise the rows would be shown as the program's own
// suggestions.
const QString YZ_BASI = QStringLiteral("Yapay zekâ");

// Folds Turkish and circumflexed letters to plain ones and upper-cases the result, so names can be
// compared whatever their spelling: "Ortaklara Borçlar" becomes "ORTAKLARA BORCLAR". The two
// strings are matched by position, so a letter added to one needs its partner at the same place in
// the other; a shorter `hedef` would be read past its end.
QString katla(const QString& metin) {
    static const QString kaynak = QStringLiteral("çğıöşüâîûÇĞİÖŞÜÂÎÛ");
    static const QString hedef = QStringLiteral("cgiosuaiuCGIOSUAIU");
    QString s = metin;
    for (QChar& c : s)
        if (const qsizetype i = kaynak.indexOf(c); i >= 0) c = hedef[i];
    // QString::toUpper ignores the system locale, so "i" becomes "I" on a Turkish system too. The
    // loop has already turned dotted and dotless forms into plain i or I, so both end up as the
    // same letter.
    return s.toUpper();
}

// Leaves out ItemIsEditable. The table's edit triggers include the double click, which on these
// cells has to reach the account picker instead of opening an editor.
QTableWidgetItem* salt_okunur(const QString& metin) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return o;
}

// The trim drops the two separating blanks when the account has no name.
QTableWidgetItem* hesap_hucresi(const QString& kod, const QString& ad) {
    auto* o = salt_okunur(QStringLiteral("%1  %2").arg(kod, ad).trimmed());
    o->setToolTip(QStringLiteral("%1 — %2\nDeğiştirmek için çift tıklayın.").arg(kod, ad));
    return o;
}

} // namespace

// Splits a source text at the first "):" into confidence and reason. "Yapay zekâ (yüksek güven):
// kira ödemesi" is cut to "Yapay zekâ (yüksek güven", then to what follows the last "(", then
// loses " güven", giving {"yüksek", "kira ödemesi"}. A text without "):" gives an empty confidence
// and the whole text as the reason. Callers compare the confidence with "yüksek" literally.
std::pair<QString, QString> kaynak_coz(const QString& kaynak) {
    const qsizetype i = kaynak.indexOf(QStringLiteral("):"));
    if (i < 0) return {QString(), kaynak.trimmed()};
    QString guven = kaynak.left(i);
    guven = guven.mid(guven.lastIndexOf(u'(') + 1);
    guven.remove(QStringLiteral(" güven"));
    return {guven.trimmed(), kaynak.mid(i + 2).trimmed()};
}

// An account qualifies by its code or by its name, so a partner account kept under some other code
// is still offered if its folded name contains ORTAK. The order of the plan is kept and an account
// that meets both conditions is added once.
QList<HesapCifti> ortak_hesaplari(const QList<HesapCifti>& secenekler) {
    QList<HesapCifti> l;
    for (const HesapCifti& h : secenekler) {
        const bool kod = h.first.startsWith(QStringLiteral("131")) || h.first.startsWith(QStringLiteral("231")) ||
                         h.first.startsWith(QStringLiteral("331")) || h.first.startsWith(QStringLiteral("431"));
        if (kod || katla(h.second).contains(QStringLiteral("ORTAK"))) l << h;
    }
    return l;
}

YzOneriDiyalogu::YzOneriDiyalogu(const QString& firma_, const QList<on::Oneri>& oneriler, int kalan_,
                                 const QString& not_metni_, QWidget* parent, const QStringList& hesaplar_,
                                 const QString& neden_, double kalan_tutar_, const QList<HesapCifti>& secenekler_,
                                 const QList<HesapCifti>& sik_hesaplar_)
    : QDialog(parent), firma(firma_), hesaplar(hesaplar_), kalan(kalan_), kalan_tutar(kalan_tutar_),
      not_metni(not_metni_), neden(neden_), secenekler(secenekler_), sik_hesaplar(sik_hesaplar_) {
    // Field-by-field copies: nothing done here reaches the caller's suggestions.
    for (const on::Oneri& o : oneriler) {
        // Copies are appended in the caller's order, so a row number is also the index of the
        // suggestion in the list passed in. `kabul_indisleri` relies on that. A field added to the
        // suggestion type has to be added here as well if the window is to see it.
        on::Oneri k;
        k.anahtar = o.anahtar;
        k.adet = o.adet;
        k.toplam = o.toplam;
        k.ornek = o.ornek;
        k.hesap = o.hesap;
        k.hesap_adi = o.hesap_adi;
        k.eslesen = o.eslesen;
        k.kaynak = o.kaynak;
        k.pi = o.pi;
        k.anahtarsiz = o.anahtarsiz;
        satirlar << k;
    }
    ortaklar = ortak_hesaplari(secenekler);

    // `firma` and the suffix go in with a single two-argument arg() call, so a percent sign
    // followed by a digit inside the company name is not taken for a placeholder.
    setWindowTitle(QStringLiteral("%1 — Yapay Zekâ Hesap Önerileri%2")
                       .arg(firma, firma_geneli() ? QStringLiteral(" (tüm banka hesapları)") : QString()));
    b::ekrana_yerlestir(this, QSize(1180, 640));
    // The minimum follows the available width but stays within 600 to 1180: a width of 1024 gives
    // 992, 1920 gives 1180 and 620 gives 600.
    if (firma_geneli()) setMinimumWidth(std::max(600, std::min(1180, b::pencere_alani(this).width() - 32)));

    // The order of these steps matters. The table takes its row count from `satirlar`, which is
    // already filled, and _dugmeler_kur() sets a property of `dugme_bekleyen`, which
    // _notlari_kur() creates.
    auto* duzen = new QVBoxLayout(this);
    _serit_kur(duzen);
    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("altbaslik"));
    ozet->setWordWrap(true);
    duzen->addWidget(ozet);
    _tablo_kur(duzen);
    _notlari_kur(duzen);
    _dugmeler_kur(duzen);

    // Rows are filled under the `kendi_` flag and before the table's signals are connected, so
    // building the cells is not mistaken for the user's editing.
    kendi_ = true;
    for (int r = 0; r < satirlar.size(); ++r) _satiri_doldur(r);
    kendi_ = false;
    b::esnek_sutun(tablo, S_GEREKCE, 180);

    // itemChanged also fires for colour and tooltip changes, not just for typed text. `kendi_` is
    // set while the window changes cells itself, which leaves the user's edits of the search word
    // to get through.
    connect(tablo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* o) {
        if (kendi_ || !o || o->column() != S_ANAHTAR) return;
        _anahtar_degisti(o->row());
    });
    // A double click on the search word opens its editor and the tick column has its own check
    // box, so neither opens the account picker. Elsewhere in the row the click works on that row
    // alone, whatever else is selected.
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == S_TIK || c == S_ANAHTAR) return;
        _hesap_ata({r}, false);
    });
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _dugmeleri_tazele(); });
    connect(dugme_degistir, &QPushButton::clicked, this, [this] { _hesap_ata(_secili_satirlar(), false); });
    connect(dugme_ortak, &QPushButton::clicked, this, [this] { _hesap_ata(_secili_satirlar(), true); });
    connect(dugme_tumu, &QPushButton::clicked, this, &YzOneriDiyalogu::_tumunu_sec);
    connect(dugme_hicbiri, &QPushButton::clicked, this, &YzOneriDiyalogu::_hicbirini_secme);
    connect(dugme_bekleyen, &QPushButton::clicked, this, &YzOneriDiyalogu::_bekleyenleri_goster);
    connect(dugme_gec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_yaz, &QPushButton::clicked, this, &YzOneriDiyalogu::_kabul);

    // The first refresh has to wait until the rows, ticks and buttons exist. _sayaci_tazele()
    // reads `tikler` for each row of `satirlar` and would run past its end on a half-filled table.
    _kalani_tazele();
    _sayaci_tazele();
    _dugmeleri_tazele();
}

// The title strip and, when the window opened by itself, why it did.
void YzOneriDiyalogu::_serit_kur(QVBoxLayout* duzen) {
    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* sd = new QHBoxLayout(serit);
    auto* baslik = new QLabel(QStringLiteral("Yapay Zekâ Hesap Önerileri"), serit);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    auto* firma_etiketi = new b::EtiketDar(firma, serit);
    firma_etiketi->setObjectName(QStringLiteral("altbaslik"));
    firma_etiketi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sd->addWidget(baslik);
    sd->addWidget(firma_etiketi, 1);
    duzen->addWidget(serit);

    if (!neden.isEmpty()) {
        auto* ns = new QHBoxLayout;
        auto* n = new QLabel(neden, this);
        n->setWordWrap(true);
        // The stretch gives the text the free width, so it wraps beside the help balloon, which
        // stays at the top right.
        ns->addWidget(n, 1);
        ns->addWidget(b::soru_balonu(
                          QStringLiteral("Yapay zekâya gönderilenler: hiçbir kurala uymayan hareketlerin açıklama kelimeleri "
                                         "(IBAN, hesap numarası ve tutarlar karartılır), hareket sayısı ve yönü, hesap "
                                         "planınızın hesap adları ve bu firmada daha önce verdiğiniz kararların kısa özeti.\n"
                                         "Aynı hareket grubu bir daha otomatik sorulmaz.\n"
                                         "Bu otomatik öneriyi Ayarlar › Genel › 'Toplu yüklemeden sonra bekleyenler için "
                                         "yapay zekâ önerisi getir' kutusuyla kapatabilirsiniz."),
                          this),
                      0, Qt::AlignTop);
        duzen->addLayout(ns);
    }
}

void YzOneriDiyalogu::_tablo_kur(QVBoxLayout* duzen) {
    tablo = new QTableWidget(int(satirlar.size()), int(BASLIKLAR.size()), this);
    tablo->setHorizontalHeaderLabels(BASLIKLAR);
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting has to stay off. The table row is used directly as the index into `satirlar`,
    // `tikler`, `hesaplar` and `kullanici_secti`; a sorted view would assign accounts to the wrong
    // groups.
    tablo->setSortingEnabled(false);
    // The triggers hold for the whole table, but only cells whose item carries ItemIsEditable
    // react, which here is the search word.
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    b::kaydirmali_daralt({tablo});
    QHeaderView* ub = tablo->horizontalHeader();
    ub->setMinimumSectionSize(34);
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setSectionResizeMode(S_TIK, QHeaderView::Fixed);
    tablo->setColumnWidth(S_TIK, 34);
    tablo->setColumnWidth(S_HESAP, 160);
    tablo->setColumnWidth(S_ANAHTAR, 130);
    tablo->setColumnWidth(S_ORNEK, firma_geneli() ? 130 : 200);
    ub->setSectionResizeMode(S_ADET, QHeaderView::ResizeToContents);
    if (firma_geneli()) tablo->setColumnWidth(S_TOPLAM, 118);
    else ub->setSectionResizeMode(S_TOPLAM, QHeaderView::ResizeToContents);
    tablo->setColumnWidth(S_ONERILEN, 220);
    tablo->setColumnWidth(S_GUVEN, firma_geneli() ? 100 : 96);
    // The column is hidden rather than left out, so the column constants stay valid in both forms
    // of the window.
    tablo->setColumnHidden(S_HESAP, !firma_geneli());
    b::tutar_sutunlari(tablo, {S_TOPLAM});
    duzen->addWidget(tablo, 1);
}

// The line of what is left pending and the note under the table.
void YzOneriDiyalogu::_notlari_kur(QVBoxLayout* duzen) {
    auto* ks = new QHBoxLayout;
    kalan_satiri = new QLabel(this);
    kalan_satiri->setWordWrap(true);
    dugme_bekleyen = b::kucuk_dugme(QStringLiteral("Bekleyenleri Göster"),
                                    QStringLiteral("Pencereyi kapatır ve bu firmanın Ekstre sekmesini 'Yalnız BOŞ olanlar' "
                                                   "süzgeciyle açar — hesabı siz verin."),
                                    this);
    ks->addWidget(kalan_satiri, 1);
    ks->addWidget(dugme_bekleyen);
    duzen->addLayout(ks);

    auto* nsat = new QHBoxLayout;
    not_satiri = new QLabel(ILK_NOT, this);
    not_satiri->setObjectName(QStringLiteral("uyari"));
    not_satiri->setWordWrap(true);
    nsat->addWidget(not_satiri, 1);
    nsat->addWidget(b::soru_balonu(QStringLiteral("Onayladığınız her satır, ilgili banka hesabının kural dosyasına bir "
                                                  "'içerir' kuralı olarak yazılır ve sonraki ekstrelerde otomatik uygulanır.\n"
                                                  "Fiş kontrolü de aynı kural dosyasını okuduğu için bu kuralı kendi başına "
                                                  "DOĞRULAYAMAZ — kararı siz veriyorsunuz.\n"
                                                  "Yazılan kuralları KURALLAR sekmesinden düzenleyebilir ya da silebilirsiniz."),
                                   this),
                    0, Qt::AlignTop);
    duzen->addLayout(nsat);
}

void YzOneriDiyalogu::_dugmeler_kur(QVBoxLayout* duzen) {
    auto* ds = new QHBoxLayout;
    dugme_tumu = b::kucuk_dugme(QStringLiteral("Tümünü Seç"), {}, this);
    dugme_hicbiri = b::kucuk_dugme(QStringLiteral("Hiçbirini Seçme"), {}, this);
    dugme_degistir = b::kucuk_dugme(QStringLiteral("Hesabı Değiştir…"),
                                    QStringLiteral("Seçili satırların hesabını hesap planınızdan seçersiniz (satıra çift "
                                                   "tıklamak da aynı işi yapar)."),
                                    this);
    dugme_ortak = b::kucuk_dugme(QStringLiteral("Ortağa At…"),
                                 QStringLiteral("Seçili satırları bir ortak hesabına (131 Ortaklardan Alacaklar · 331 "
                                                "Ortaklara Borçlar …) yazar."),
                                 this);
    dugme_gec = new QPushButton(QStringLiteral("Şimdilik Geç"), this);
    dugme_gec->setToolTip(QStringLiteral("Hiçbir kural yazılmaz. Gösterilen gruplar bir daha otomatik sorulmaz."));
    dugme_yaz = new QPushButton(QStringLiteral("Seçilenleri Kural Olarak Yaz"), this);
    dugme_yaz->setObjectName(QStringLiteral("birincil"));
    // Push buttons in a QDialog are auto-default, so a focused one would take over the Enter key.
    // With that turned off here, Enter stays with `dugme_gec`, which rejects the window, and a
    // stray key press does not accept any rules.
    for (QPushButton* d : {dugme_bekleyen, dugme_tumu, dugme_hicbiri, dugme_degistir, dugme_ortak, dugme_yaz})
        d->setAutoDefault(false);
    dugme_gec->setDefault(true);
    for (QPushButton* d : {dugme_tumu, dugme_hicbiri, dugme_degistir, dugme_ortak}) ds->addWidget(d);
    ds->addStretch(1);
    ds->addWidget(dugme_gec);
    ds->addWidget(dugme_yaz);
    duzen->addLayout(ds);
}

// One suggestion's row: its tick, its cells and its decision cells.
void YzOneriDiyalogu::_satiri_doldur(int r) {
    const on::Oneri& o = satirlar[r];
    auto* kap = new QWidget(tablo);
    auto* kd = new QHBoxLayout(kap);
    kd->setContentsMargins(0, 0, 0, 0);
    auto* tik = new QCheckBox(kap);
    tik->setFocusPolicy(Qt::NoFocus);
    tik->setToolTip(QStringLiteral("İşaretliyse bu grup için kural yazılır."));
    // A rule needs an account, so a group without one gets a disabled, unticked box until
    // _hesap_ata() fills the account in. Of the others just those with confidence "yüksek" start
    // ticked; a medium confidence or a suggestion without any waits for the user's tick.
    const bool hesapli = !o.hesap.isEmpty();
    tik->setEnabled(hesapli);
    tik->setChecked(hesapli && kaynak_coz(o.kaynak).first == QStringLiteral("yüksek"));
    kd->addWidget(tik, 0, Qt::AlignCenter);
    // The boxes are appended, so rows have to be filled in ascending order for `tikler[r]` to
    // belong to row r.
    tikler << tik;
    tablo->setCellWidget(r, S_TIK, kap);
    // The empty item under the check box keeps the cell read-only. Qt treats a cell without an
    // item as editable and would open a text editor there.
    tablo->setItem(r, S_TIK, salt_okunur({}));
    // Connected after the initial setChecked(), so that tick does not trigger a count while later
    // rows still have no check box.
    connect(tik, &QCheckBox::toggled, this, [this] { _sayaci_tazele(); });

    // value() returns an empty text when `hesaplar` is shorter than the list of suggestions, so a
    // missing label is no error.
    const QString etiket = hesaplar.value(r);
    auto* h = salt_okunur(etiket);
    h->setFont(b::kod_yazitipi());
    h->setForeground(QColor(b::RENK_SOLUK));
    h->setToolTip(QStringLiteral("Kural %1 hesabının kural dosyasına yazılır.").arg(etiket));
    tablo->setItem(r, S_HESAP, h);
    auto* a = new QTableWidgetItem(o.anahtar);
    a->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    tablo->setItem(r, S_ANAHTAR, a);
    auto* orn = salt_okunur(o.ornek);
    orn->setToolTip(o.ornek);
    tablo->setItem(r, S_ORNEK, orn);
    auto* adet = new b::SayisalOge(o.adet, QString::number(o.adet));
    adet->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tablo->setItem(r, S_ADET, adet);
    auto* top = new b::SayisalOge(o.toplam);
    top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tablo->setItem(r, S_TOPLAM, top);
    // These two come last: _anahtari_isaretle() looks up the search word's item and returns
    // without marking anything if it has not been set.
    _karar_hucreleri(r);
    _anahtari_isaretle(r);
}

// selectedRows() gives no guaranteed order. Sorting makes the first entry the topmost row, whose
// example text _hesap_ata() uses to describe the choice.
QList<int> YzOneriDiyalogu::_secili_satirlar() const {
    QList<int> l;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) l << i.row();
    std::sort(l.begin(), l.end());
    return l;
}

// Skips disabled boxes, which belong to groups without an account. Each box that changes emits
// toggled and so refreshes the count by itself.
void YzOneriDiyalogu::_tumunu_sec() {
    for (QCheckBox* t : tikler)
        if (t->isEnabled()) t->setChecked(true);
}

void YzOneriDiyalogu::_hicbirini_secme() {
    for (QCheckBox* t : tikler) t->setChecked(false);
}

// Closes as rejected, just like `dugme_gec`, so the flag is what lets the caller tell the two
// apart. It is set first because reject() ends the modal run.
void YzOneriDiyalogu::_bekleyenleri_goster() {
    bekleyen_istendi = true;
    reject();
}

// Tells the origin of the suggestion, not of the current account: _hesap_ata() changes the account
// and leaves `kaynak` as it is.
bool YzOneriDiyalogu::yz_mi(int r) const { return satirlar[r].kaynak.startsWith(YZ_BASI); }

// Rebuilds the account, confidence and reason cells from the row's current state; setItem()
// deletes the items it replaces, so pointers to the old ones must not be kept. The order of the
// cases counts. The user's choice is tested first because such a row still carries its old source
// and would otherwise be shown as a suggestion again.
void YzOneriDiyalogu::_karar_hucreleri(int r) {
    const on::Oneri& o = satirlar[r];
    const auto [guven, gerekce] = kaynak_coz(o.kaynak);
    QTableWidgetItem *hesap, *guv;
    QString neden_metni;
    // The earlier value is restored instead of false, because the constructor calls this with the
    // flag already set and needs it to stay set for the remaining rows.
    const bool eski = kendi_;
    kendi_ = true;
    if (kullanici_secti.contains(r)) {
        hesap = hesap_hucresi(o.hesap, o.hesap_adi);
        guv = salt_okunur(QStringLiteral("Sizin seçiminiz"));
        guv->setToolTip(QStringLiteral("Hesabı siz seçtiniz."));
        neden_metni = gerekce;
    } else if (o.hesap.isEmpty()) {
        hesap = salt_okunur(QStringLiteral("— hesap seçin (çift tık)"));
        hesap->setForeground(QColor(b::RENK_UYARI));
        hesap->setToolTip(QStringLiteral("Bu grup için hesap önerilemedi. Çift tıklayıp hesap seçin; satır kural olarak "
                                         "yazılmak üzere işaretlenir."));
        guv = salt_okunur(QStringLiteral("—"));
        guv->setForeground(QColor(b::RENK_SOLUK));
        neden_metni = o.anahtarsiz ? QStringLiteral("Açıklamalarda ortak kelime yok — ARANAN KELİME'yi düzenleyin")
                                   : QStringLiteral("Hesap önerilemedi — siz seçin");
    } else if (yz_mi(r)) {
        hesap = hesap_hucresi(o.hesap, o.hesap_adi);
        // Anything but "yüksek" is shown as a row to check. An empty confidence counts among these
        // and is named "orta" in the tooltip.
        const bool emin = guven == QStringLiteral("yüksek");
        guv = salt_okunur(emin ? QStringLiteral("Emin") : QStringLiteral("Kontrol edin"));
        if (!emin) guv->setForeground(QColor(b::RENK_UYARI));
        guv->setToolTip(QStringLiteral("Yapay zekânın güveni: %1").arg(guven.isEmpty() ? QStringLiteral("orta") : guven));
        neden_metni = gerekce;
    } else {
        hesap = hesap_hucresi(o.hesap, o.hesap_adi);
        guv = salt_okunur(QStringLiteral("Program önerisi"));
        guv->setForeground(QColor(b::RENK_UYARI));
        guv->setToolTip(QStringLiteral("Hesap adı açıklamadaki kelimelerle eşleşti — kontrol edin."));
        // Prefers the matched words as the reason, for example "Hesap adıyla eşleşen: KIRA, OFIS";
        // without any, the reason part of the source text is shown.
        neden_metni = !o.eslesen.isEmpty() ? QStringLiteral("Hesap adıyla eşleşen: ") + o.eslesen.join(QStringLiteral(", "))
                                           : gerekce;
    }
    auto* ger = salt_okunur(neden_metni);
    ger->setToolTip(o.kaynak.isEmpty() ? neden_metni : o.kaynak);
    tablo->setItem(r, S_ONERILEN, hesap);
    tablo->setItem(r, S_GUVEN, guv);
    tablo->setItem(r, S_GEREKCE, ger);
    kendi_ = eski;
}

// Colours the search word and writes its tooltip. The flag is essential here: changing the colour
// emits itemChanged for this very column, which would call _anahtar_degisti(), which schedules
// this method again, and so on without end.
void YzOneriDiyalogu::_anahtari_isaretle(int r) {
    QTableWidgetItem* o = tablo->item(r, S_ANAHTAR);
    if (!o) return;
    const bool eski = kendi_;
    kendi_ = true;
    // The same limit as in _kabul(): after trimming, "ab " has two characters and is marked, "abc"
    // passes.
    const bool kisa = satirlar[r].anahtar.trimmed().size() < 3;
    const bool anahtarsiz = satirlar[r].anahtarsiz;
    if (kisa || anahtarsiz) o->setForeground(QColor(b::RENK_UYARI));
    else o->setData(Qt::ForegroundRole, QVariant());
    QString ipucu = QStringLiteral("Hareket açıklamasında bu kelime geçerse kural uygulanır. Değiştirmek için çift tıklayın.");
    if (anahtarsiz)
        ipucu += QStringLiteral("\n⚠ Bu gruptaki açıklamaların hepsinde geçen ortak bir kelime bulunamadı — kuralı yazmadan "
                                "önce kelimeyi kısaltın/düzeltin.");
    if (kisa) ipucu += QStringLiteral("\n⚠ En az 3 karakter olmalı.");
    o->setToolTip(ipucu);
    kendi_ = eski;
}

// Takes over the edited word without outer blanks. Clearing `anahtarsiz` drops the warning that no
// common word was found, since the user has now given one; a word that is too short is still
// marked.
void YzOneriDiyalogu::_anahtar_degisti(int r) {
    satirlar[r].anahtar = tablo->item(r, S_ANAHTAR)->text().trimmed();
    satirlar[r].anahtarsiz = false;
    // Re-marked once the edit has finished.
    QTimer::singleShot(0, this, [this, r] {
        _anahtari_isaretle(r);
        _sayaci_tazele();
    });
}

// Lets the user pick one account and gives it to each listed row; `ortak` narrows the choice to
// the partner accounts. Returns false, with the rows unchanged, when no row is given, the list of
// accounts is empty, the picker is cancelled or it returns an empty code.
bool YzOneriDiyalogu::_hesap_ata(const QList<int>& satir_listesi, bool ortak) {
    if (satir_listesi.isEmpty()) return false;
    const QList<HesapCifti>& secim_listesi = ortak ? ortaklar : secenekler;
    if (secim_listesi.isEmpty()) {
        not_satiri->setText(QStringLiteral("Hesap planı okunamadı — hesap seçilemiyor."));
        return false;
    }
    const on::Oneri& ilk = satirlar[satir_listesi.first()];
    // The example text describes the group better than its search word, which stands in when there
    // is no example.
    const QString tarif = ilk.ornek.isEmpty() ? ilk.anahtar : ilk.ornek;
    // One row gives "Hesap seçin — KIRA ODEMESI"; three rows with `ortak` give "3 grup için ORTAK
    // hesap seçin — ilk grup: KIRA ODEMESI". The texts are filled in by one arg() call, so a
    // percent sign in the bank's description cannot disturb the other placeholders.
    const QString etiket = satir_listesi.size() == 1
                               ? QStringLiteral("%1Hesap seçin — %2").arg(ortak ? QStringLiteral("Ortak ") : QString(), tarif)
                               : QStringLiteral("%1 grup için %2hesap seçin — ilk grup: %3")
                                     .arg(QString::number(satir_listesi.size()), ortak ? QStringLiteral("ORTAK ") : QString(),
                                          tarif);
    // The frequently used accounts are passed for the free choice only, as they need not be
    // partner accounts.
    diyalog_oneri::HesapSecDiyalogu d(secim_listesi, tarif, this, {}, false, etiket, QStringLiteral("Bu Hesabı Ata"),
                                      ortak ? QList<HesapCifti>{} : sik_hesaplar);
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return false;
    for (int r : satir_listesi) {
        satirlar[r].hesap = d.secim.first;
        satirlar[r].hesap_adi = d.secim.second;
        // Has to come before _karar_hucreleri(), which looks in this set to show the row as the
        // user's own choice.
        kullanici_secti.insert(r);
        _karar_hucreleri(r);
        tikler[r]->setEnabled(true);
        // Ticking would emit toggled and recount after each row. The blocker holds that back and
        // the count is refreshed once after the loop, when the rows are all updated.
        const QSignalBlocker engel(tikler[r]);
        tikler[r]->setChecked(true);
    }
    // A row that was empty now has an account, so the pending line may change its text or
    // disappear.
    _kalani_tazele();
    _sayaci_tazele();
    not_satiri->setText(QStringLiteral("%1 satıra %2 %3 yazıldı ve işaretlendi — 'Seçilenleri Kural Olarak Yaz' deyince "
                                       "kural olur.")
                            .arg(QString::number(satir_listesi.size()), d.secim.first, d.secim.second));
    return true;
}

// Both account buttons need a selected row and a list to choose from. With several rows selected
// the label carries their number, as in "Hesabı Değiştir… (3)", because the chosen account goes to
// each of them.
void YzOneriDiyalogu::_dugmeleri_tazele() {
    const int n = int(tablo->selectionModel()->selectedRows().size());
    dugme_degistir->setEnabled(!secenekler.isEmpty() && n > 0);
    dugme_degistir->setText(n > 1 ? QStringLiteral("Hesabı Değiştir… (%1)").arg(n) : QStringLiteral("Hesabı Değiştir…"));
    if (secenekler.isEmpty())
        dugme_degistir->setToolTip(QStringLiteral("Hesap planı seçenekleri yok — bu pencereden hesap değiştirilemiyor."));
    dugme_ortak->setEnabled(!ortaklar.isEmpty() && n > 0);
}

// Chooses between three states: nothing pending hides the line and its button, empty rows in the
// table ask the user to double-click them, and otherwise the line reports the caller's `kalan`
// groups. It has to run again whenever a row gets an account.
void YzOneriDiyalogu::_kalani_tazele() {
    int bos = 0;
    double bos_tutar = 0;
    for (const on::Oneri& o : satirlar)
        if (o.hesap.isEmpty()) {
            ++bos;
            // Absolute values keep money in and money out from cancelling each other: +100 and −40
            // count as 140.
            bos_tutar += std::abs(o.toplam);
        }
    if (kalan == 0 && bos == 0) {
        kalan_satiri->hide();
        dugme_bekleyen->hide();
        return;
    }
    kalan_satiri->show();
    dugme_bekleyen->show();
    if (bos > 0)
        kalan_satiri->setText(QStringLiteral("Yapay zekâ %1 grupta hesap bulamadı (~%2 TL) — bu satırlar listede BOŞ geldi: "
                                             "çift tıklayıp hesap seçin, kural olarak yazılır. Seçmediğiniz hareketler "
                                             "geçici hesapta kalır.")
                                  .arg(QString::number(std::max(kalan, bos)), b::para(bos_tutar)));
    else
        kalan_satiri->setText(QStringLiteral("Yapay zekâ %1 grupta hesap bulamadı%2. Bunları Ekstre'de siz tanımlayın — o "
                                             "hareketler geçici hesapta kalır.")
                                  .arg(QString::number(kalan),
                                       kalan_tutar != 0 ? QStringLiteral(" (~%1 TL)").arg(b::para(std::abs(kalan_tutar)))
                                                        : QString()));
}

// Recounts from the rows each time instead of keeping running totals, so it can be called after
// any change. A row counts as selected when it is ticked and has an account, the same test that
// _kabul() applies, so the number on the button is the number of rules that will be accepted.
void YzOneriDiyalogu::_sayaci_tazele() {
    int n = 0, yz = 0, bos = 0;
    for (int r = 0; r < satirlar.size(); ++r) {
        if (tikler[r]->isChecked() && !satirlar[r].hesap.isEmpty()) ++n;
        if (satirlar[r].hesap.isEmpty()) ++bos;
        else if (yz_mi(r)) ++yz;
    }
    dugme_yaz->setText(QStringLiteral("Seçilenleri Kural Olarak Yaz (%1)").arg(n));
    // With nothing selected the button is off, so the window can then be left only without
    // accepting.
    dugme_yaz->setEnabled(n > 0);
    QString metin = QStringLiteral("Yapay zekâ %1 gruba hesap önerdi; %2 seçili.")
                         .arg(QString::number(yz), altyapi::sayi_ekli(n, altyapi::SayiEki::Iyelik));
    if (bos > 0) metin += QStringLiteral("  %1 grup boş — hesabı siz seçin.").arg(bos);
    if (!not_metni.isEmpty()) metin += QStringLiteral("  ") + not_metni;
    ozet->setText(metin);
}

// Collects the ticked rows and closes the window, or stays open if one of their search words is
// too short. The results are filled in just before accept(), so a refused attempt leaves them
// untouched.
void YzOneriDiyalogu::_kabul() {
    QList<int> yazilacak;
    QStringList kisalar;
    for (int r = 0; r < satirlar.size(); ++r) {
        if (!tikler[r]->isChecked() || satirlar[r].hesap.isEmpty()) continue;
        yazilacak << r;
        // Short words are gathered over all ticked rows, so the message names them together
        // instead of one per attempt. An unticked row with a short word does not hold up the
        // others.
        if (satirlar[r].anahtar.trimmed().size() < 3) kisalar << u'\'' + satirlar[r].anahtar.trimmed() + u'\'';
    }
    if (yazilacak.isEmpty()) return;
    if (!kisalar.isEmpty()) {
        not_satiri->setText(QStringLiteral("ARANAN KELİME en az 3 karakter olmalı — düzeltin: %1")
                                .arg(kisalar.join(QStringLiteral(", "))));
        return;
    }
    // The two results run in parallel: with rows 0 and 2 ticked, `kabul_indisleri` is {0, 2} and
    // `kabuller` holds two entries, the second for row 2. The indices refer to the suggestions as
    // passed to the constructor, while the entries carry the word and account as the user left
    // them.
    kabul_indisleri = yazilacak;
    kabuller.clear();
    for (int r : yazilacak) kabuller << std::make_tuple(satirlar[r].anahtar.trimmed(), satirlar[r].hesap, satirlar[r].hesap_adi);
    accept();
}

} // namespace arayuz::diyalog_yz_oneri
