// Page helpers of the fake site: every page action that a test may count is reported here.
function velonOlay(tur, ayrinti) {
  var a = {};
  if (ayrinti) for (var k in ayrinti) a[k] = String(ayrinti[k]);
  try {
    var x = new XMLHttpRequest();
    x.open('POST', '/__kayit/olay', false);
    x.setRequestHeader('Content-Type', 'application/json');
    x.send(JSON.stringify({tur: tur, ayrinti: a}));
  } catch (e) {}
}
// A frame's document reloaded by a company switch has loaded.
function velonYuklendi() {
  try {
    var x = new XMLHttpRequest();
    x.open('POST', '/__kayit/yuklendi', true);
    x.setRequestHeader('Content-Type', 'text/plain');
    x.send(window.name || '');
  } catch (e) {}
}
function velonKacis(m) {
  return String(m).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
// Velon's message board of a screen (`velon-board-inner`).
function panoYaz(satir, sinif) {
  var p = document.getElementById('velon-board-inner');
  if (!p) return;
  var d = document.createElement('div');
  if (sinif) d.innerHTML = '<span class="' + sinif + '">' + velonKacis(satir) + '</span>';
  else d.textContent = satir;
  p.appendChild(d);
}
function panoHata(satir) { panoYaz(satir, 'error'); }
