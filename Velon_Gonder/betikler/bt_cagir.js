// Calls a page function of the content frame by its name a moment after this script returns
// (the function may open a message box that would hold the script); whether it exists.
// arguments: function name.
var f = window.frames['frm3'];
var ad = arguments[0];
if (!f || typeof f[ad] !== 'function') return false;
f.setTimeout(function () { f[ad](); }, 0);
return true;
