// Removes Velon's pop-up windows and their overlays and unticks every row box, through the
// frame's own jQuery ($j) where it has one.
var f = window.frames['frm3'];
var d = f.document;
if (typeof f.$j === 'function') {
  f.$j('.velon-open-window').remove();
  f.$j('.velon-open-window-perde').remove();
  f.$j('input.checks').prop('checked', false);
  return true;
}
var l = d.querySelectorAll('.velon-open-window, .velon-open-window-perde');
for (var i = 0; i < l.length; i++) l[i].parentNode.removeChild(l[i]);
var k = d.querySelectorAll('input.checks');
for (var j = 0; j < k.length; j++) k[j].checked = false;
return true;
