// Velon's job board and messages for the bulk downloads: the last 400 characters of the board
// and a message text (the texts of the .alert boxes joined by ' | ', then the first line of the
// page text that holds 'indirilebilecek', cut to 300 characters).
var d = window.frames['frm3'].document;
var p = d.getElementById('velon-board-inner');
var t = p ? String(p.innerText || p.textContent || '') : '';
var parca = [];
var a = d.querySelectorAll('.alert');
for (var i = 0; i < a.length; i++) {
  var s = String(a[i].innerText || a[i].textContent || '').replace(/\s+/g, ' ').trim();
  if (s) parca.push(s);
}
var govde = d.body ? String(d.body.innerText || '').split('\n') : [];
for (var j = 0; j < govde.length; j++) {
  if (govde[j].toLocaleLowerCase('tr').indexOf('indirilebilecek') >= 0) { parca.push(govde[j].trim()); break; }
}
return {pano: t.substring(Math.max(0, t.length - 400)), mesaj: parca.join(' | ').substring(0, 300)};
