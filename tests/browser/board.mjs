// Where the board lies in the form, and what the page's pixels show of it.

// The form's client area, in CSS pixels at scale 1.
export const kFormWidth = 433;
export const kFormHeight = 185;

// A field is lit when the mean green (0 to 1) of its inside exceeds this: a plain field's is
// about 0.06, a lit one's about 0.25.
export const kLitGreen = 0.15;
// The least mean green of a drawn field; the black page around the form has none.
export const kDrawnGreen = 0.03;

// The top left corner of board field n (0 to 36) in the form, in CSS pixels at scale 1. Each
// field is 33 pixels square; neighbours share their border line.
export function FieldOrigin(n) {
  if (n === 0) return { x: 8, y: 80 };
  return { x: 40 + 32 * Math.floor((n - 1) / 3), y: 112 - 32 * ((n - 1) % 3) };
}

// The mean green (0 to 1) of the inside of each field (the field without its one-pixel
// border) in image ({width, height, data} in RGBA), where the form fills canvas (left, top,
// width in CSS pixels) and each CSS pixel is toDevice pixels of the image.
export function FieldGreens(image, canvas, toDevice) {
  const scale = canvas.width / kFormWidth;
  const greens = [];
  for (let n = 0; n <= 36; ++n) {
    const { x, y } = FieldOrigin(n);
    const left = Math.round((canvas.left + (x + 1) * scale) * toDevice);
    const right = Math.round((canvas.left + (x + 32) * scale) * toDevice);
    const top = Math.round((canvas.top + (y + 1) * scale) * toDevice);
    const bottom = Math.round((canvas.top + (y + 32) * scale) * toDevice);
    let sum = 0;
    for (let row = top; row < bottom; ++row) {
      for (let column = left; column < right; ++column)
        sum += image.data[(row * image.width + column) * 4 + 1];
    }
    greens.push(sum / 255 / ((right - left) * (bottom - top)));
  }
  return greens;
}

// Whether greens show the whole board drawn with no field lit, as after the start.
export function BoardDrawnUnlit(greens) {
  return greens.every((green) => green > kDrawnGreen && green < kLitGreen);
}

export function GreensText(greens) {
  return greens.map((green) => green.toFixed(2)).join(" ");
}
