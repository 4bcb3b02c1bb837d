// Fills Velon's document search window: the range, page 1, every posting state, and no type,
// number, tax number or title filter; whether the two date boxes were there.
// arguments: first date, last date.
function koy(e, v) {
  if (!e) return false;
  e.value = v;
  try { e.dispatchEvent(new Event('change', {bubbles: true})); } catch (x) {}
  return true;
}
var b = koy(document.getElementById('baslangic'), arguments[0]);
var s = koy(document.getElementById('bitis'), arguments[1]);
var w = document.getElementById('arama-window-div') || document;
koy(w.querySelector('.sayfaNo'), '1');
koy(w.querySelector('[name=muhasebelesmis]'), '-1');
koy(w.querySelector('[name=belgeTuru]'), '');
koy(w.querySelector('[name=vkn]'), '');
koy(w.querySelector('[name=belgeNo]'), '');
koy(w.querySelector('[name=unvan]'), '');
return b && s;
