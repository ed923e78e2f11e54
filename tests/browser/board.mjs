// Where the board lies in the form, and what the page's pixels show of it.
import fs from "node:fs";

// The form's client area, in CSS pixels at scale 1.
export const kFormWidth = 433;
export const kFormHeight = 185;

// A field is lit when the mean green (0 to 1) of its inside exceeds this: a plain field's is
// about 0.06, a lit one's about 0.25.
export const kLitGreen = 0.15;
// The least mean green of a drawn field; the black page around the form has none.
export const kDrawnGreen = 0.03;

// The rectangle of each board field (0 to 36) in the form, {x, y, width, height} in CSS pixels
// at scale 1, from the table that the window tests on Linux and under Wine read too.
export const kFields = ReadFields(new URL("../board_fields.txt", import.meta.url));

function ReadFields(file) {
  const fields = fs
    .readFileSync(file, "utf8")
    .split("\n")
    .filter((line) => line.trim() !== "" && !line.startsWith("#"))
    .map((line) => line.trim().split(/\s+/).map(Number));
  fields.forEach(([n], i) => {
    if (n !== i) throw new Error(`${file}: field ${n} stands where field ${i} belongs`);
  });
  if (fields.length !== 37) throw new Error(`${file}: ${fields.length} fields, not 37`);
  return fields.map(([, x, y, width, height]) => ({ x, y, width, height }));
}

// The mean green (0 to 1) of the inside of each field (the field without its one-pixel
// border) in image ({width, height, data} in RGBA), where the form fills canvas (left, top,
// width in CSS pixels) and each CSS pixel is toDevice pixels of the image.
export function FieldGreens(image, canvas, toDevice) {
  const scale = canvas.width / kFormWidth;
  return kFields.map(({ x, y, width, height }) => {
    const left = Math.round((canvas.left + (x + 1) * scale) * toDevice);
    const right = Math.round((canvas.left + (x + width - 1) * scale) * toDevice);
    const top = Math.round((canvas.top + (y + 1) * scale) * toDevice);
    const bottom = Math.round((canvas.top + (y + height - 1) * scale) * toDevice);
    let sum = 0;
    for (let row = top; row < bottom; ++row) {
      for (let column = left; column < right; ++column)
        sum += image.data[(row * image.width + column) * 4 + 1];
    }
    return sum / 255 / ((right - left) * (bottom - top));
  });
}

// Whether greens show the whole board drawn with no field lit, as after the start.
export function BoardDrawnUnlit(greens) {
  return greens.every((green) => green > kDrawnGreen && green < kLitGreen);
}

export function GreensText(greens) {
  return greens.map((green) => green.toFixed(2)).join(" ");
}
