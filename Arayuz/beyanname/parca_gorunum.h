#pragma once
// The view dropdown of the office pages (declaration tracking, client accounts), the hide and
// show entries of their context menus, and the notice that names the way back. The widgets
// only draw: which rows a view shows is the core's `gorunum_kurali`, what is hidden is the
// registry's (`ofis_firmalar`). GUI thread.
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QMenu;
class QWidget;

namespace arayuz::parca_gorunum {

// A new view dropdown "kutuGorunum" with its five-line tooltip; the items come from
// `gorunum_doldur`. Each item carries its view code as its data.
QComboBox* gorunum_kutusu(QWidget* ust = nullptr);

// Fills the dropdown: "Etkin müşteriler", "+ Eski müşteriler" (only with `eski_var`: the
// year's customer list is known), "+ Gizlenenler (<gizli_sayi>)", "Tümü", "Yalnız
// gizlenenler". The choice before the fill stays when its item is still there, else the first
// item is chosen; no signal of the dropdown is emitted during the fill.
void gorunum_doldur(QComboBox* kutu, bool eski_var, int gizli_sayi);

// Takes the module names to act in.
using ModulIslevi = std::function<void(const QStringList& moduller)>;
// Adds two entries to a context menu: for a hidden company (`gizli`) "Göster (bu ekranda)"
// and "Göster (bütün Ofis ekranlarında)", which call `goster_fn` with the page's module alone
// and with all three modules; otherwise the two "Gizle …" entries calling `gizle_fn` likewise.
void gizle_menusu(QMenu* menu, bool gizli, const QString& modul, const ModulIslevi& gizle_fn,
                  const ModulIslevi& goster_fn);

// The notice after hiding (`gizlendi`) or showing the companies `adlar` in `moduller` from
// the page of `modul`: "ORNEK LTD gizlendi — Beyanname Takibi ekranında görünmez. Geri
// getirmek: Görünüm › + Gizlenenler.", "2 firma yeniden görünür: Müşteri Cari.".
QString gizle_bildirimi(const QStringList& adlar, const QStringList& moduller, const QString& modul, bool gizlendi);

} // namespace arayuz::parca_gorunum
