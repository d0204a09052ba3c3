// Where the page puts the picture and what lives around it: the controls hint in one line
// under the picture, and the buttons ("?" for help, and on touch screens HOME, 2 and 1) in
// a row under the hint or in a column beside the picture, whichever leaves the picture
// larger. The whole group is centred in the view.
(function (root) {
  'use strict';

  // The picture's size; its shape is kept at every size.
  const WIDTH = 640;
  const HEIGHT = 480;

  const HINT = 24; // the hint's line
  const BUTTON_W = 64;
  const BUTTON_H = 52;
  const GAP = 8;

  // The largest rectangle of the picture's shape that fits a view of the given size, centred,
  // in whole CSS pixels: the desktop window's fit (the program's REMOTE_FitPicture), which a
  // test holds this to.
  function fitPicture(viewWidth, viewHeight) {
    let width = viewWidth;
    let height = Math.floor((viewWidth * HEIGHT) / WIDTH);
    if (height > viewHeight) {
      height = viewHeight;
      width = Math.floor((viewHeight * WIDTH) / HEIGHT);
    }
    width = Math.max(1, width);
    height = Math.max(1, height);
    return {
      left: Math.floor((viewWidth - width) / 2),
      top: Math.floor((viewHeight - height) / 2),
      width,
      height,
    };
  }

  // The page's layout for a view of viewWidth x viewHeight CSS pixels with buttons buttons:
  // { picture, hint, buttons: [rect per button], side } with rects { left, top, width,
  // height } in CSS pixels; side is true when the buttons stand beside the picture.
  function arrange(viewWidth, viewHeight, buttons) {
    const barLength = buttons * BUTTON_W + Math.max(0, buttons - 1) * GAP;
    const columnLength = buttons * BUTTON_H + Math.max(0, buttons - 1) * GAP;
    // The buttons' row or column, with a gap on either side.
    const band = (size) => (buttons ? size + 2 * GAP : 0);
    const below = fitPicture(viewWidth, viewHeight - HINT - band(BUTTON_H));
    const beside = fitPicture(viewWidth - band(BUTTON_W), viewHeight - HINT);
    const side = buttons > 0 && beside.width > below.width;
    const picture = side ? beside : below;

    // The group's size, then its place in the view.
    const groupWidth = side ? picture.width + band(BUTTON_W) : Math.max(picture.width, barLength);
    const blockHeight = picture.height + HINT;
    const groupHeight = side ? Math.max(blockHeight, columnLength) : blockHeight + band(BUTTON_H);
    const left = Math.max(0, Math.floor((viewWidth - groupWidth) / 2));
    const top = Math.max(0, Math.floor((viewHeight - groupHeight) / 2));

    const pictureLeft = side ? left : left + Math.floor((groupWidth - picture.width) / 2);
    const pictureTop = side ? top + Math.floor((groupHeight - blockHeight) / 2) : top;
    const rects = [];
    for (let i = 0; i < buttons; i++) {
      if (side) {
        const columnTop = top + Math.floor((groupHeight - columnLength) / 2);
        rects.push({
          left: left + picture.width + GAP,
          top: columnTop + i * (BUTTON_H + GAP),
          width: BUTTON_W,
          height: BUTTON_H,
        });
      } else {
        const barLeft = left + Math.floor((groupWidth - barLength) / 2);
        rects.push({
          left: barLeft + i * (BUTTON_W + GAP),
          top: pictureTop + blockHeight + GAP,
          width: BUTTON_W,
          height: BUTTON_H,
        });
      }
    }
    return {
      picture: { left: pictureLeft, top: pictureTop, width: picture.width, height: picture.height },
      hint: { left: pictureLeft, top: pictureTop + picture.height, width: picture.width, height: HINT },
      buttons: rects,
      side,
    };
  }

  const api = { WIDTH, HEIGHT, fitPicture, arrange, HINT, BUTTON_W, BUTTON_H, GAP };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideLayout = api;
})(typeof self !== 'undefined' ? self : this);
