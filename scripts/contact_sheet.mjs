// Lays PNG pictures of one size out as a grid in one PNG (the arenas' contact sheet in docs/).
//   node scripts/contact_sheet.mjs OUT.png COLUMNS IN1.png IN2.png ...
// Reads and writes 8-bit RGB or RGBA PNGs without interlacing (what the game's screenshots are), with
// nothing but Node's zlib.
import fs from 'node:fs';
import zlib from 'node:zlib';

function Crc32(bytes) {
    let crc = ~0;
    for (const byte of bytes) {
        crc ^= byte;
        for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return ~crc >>> 0;
}

function Decode(file) {
    const data = fs.readFileSync(file);
    let offset = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (offset < data.length) {
        const length = data.readUInt32BE(offset);
        const type = data.toString('latin1', offset + 4, offset + 8);
        const body = data.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
                throw new Error(`${file}: only 8-bit RGB or RGBA without interlacing`);
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rgb = Buffer.alloc(width * height * 3);
    let previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? row[i - channels] : 0, b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let predictor = 0;
            if (filter === 1) predictor = a;
            else if (filter === 2) predictor = b;
            else if (filter === 3) predictor = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            row[i] = (line[i] + predictor) & 0xff;
        }
        for (let x = 0; x < width; ++x)
            for (let k = 0; k < 3; ++k) rgb[(y * width + x) * 3 + k] = row[x * channels + k];
        [previous, row] = [row, previous];
    }
    return {width, height, rgb};
}

function Chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(Crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
}

function Encode(file, width, height, rgb) {
    const raw = Buffer.alloc((width * 3 + 1) * height);
    for (let y = 0; y < height; ++y) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;
    header[9] = 2;
    fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), Chunk('IHDR', header),
                                          Chunk('IDAT', zlib.deflateSync(raw, {level: 9})), Chunk('IEND', Buffer.alloc(0))]));
}

const [out, columnsText, ...inputs] = process.argv.slice(2);
const columns = Number(columnsText);
if (!out || !(columns > 0) || inputs.length === 0) {
    console.error('usage: node scripts/contact_sheet.mjs OUT.png COLUMNS IN.png...');
    process.exit(2);
}
const pictures = inputs.map(Decode);
const {width, height} = pictures[0];
const gap = 4, rows = Math.ceil(pictures.length / columns);
const sheetWidth = columns * width + (columns + 1) * gap, sheetHeight = rows * height + (rows + 1) * gap;
const sheet = Buffer.alloc(sheetWidth * sheetHeight * 3, 0x18);
pictures.forEach((picture, index) => {
    if (picture.width !== width || picture.height !== height) throw new Error(`${inputs[index]}: another size`);
    const left = gap + (index % columns) * (width + gap), top = gap + Math.floor(index / columns) * (height + gap);
    for (let y = 0; y < height; ++y)
        picture.rgb.copy(sheet, ((top + y) * sheetWidth + left) * 3, y * width * 3, (y + 1) * width * 3);
});
Encode(out, sheetWidth, sheetHeight, sheet);
