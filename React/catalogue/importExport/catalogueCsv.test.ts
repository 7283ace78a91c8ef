import { describe, expect, it, vi } from 'vitest';
import type { ProductFields, SkuDraft } from '../../core/records/catalogueActions';
import type { BaseProduct, Category, ProductSku, Supplier } from '../../storage/types';
import { applyCategoryImport, parseCategoryCsv } from './categoryCsv';
import { categoriesCsv, PRODUCT_CSV_COLUMNS, productsCsv } from './catalogueCsvExport';
import { clearInventory } from './clearInventory';
import { checkProductCsv, parseProductCsv } from './productCsvParse';
import { applyProductImport, type ImportActions, type ImportLists } from './productImport';

const HEADER = PRODUCT_CSV_COLUMNS.join(',');
const product = (id: string, fields: Partial<BaseProduct> = {}): BaseProduct => ({
  id, name: id, category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], ...fields,
});
const sku = (productId: string, variantKey: string, fields: Partial<ProductSku> = {}): ProductSku => ({
  id: `${productId}_${variantKey}`, productId, variantKey, variantLabel: '', price: 0, cost: 0, stock: 0, supplierId: 'self', isActive: true, isUnlimited: false, ...fields,
});
const SELF: Supplier = { id: 'self', name: 'Internal / Self Supplier' };

/** Import actions over in-memory lists, recording what the import asked for. */
function memoryActions(lists: { baseProducts: BaseProduct[]; skus: ProductSku[]; categories: Category[]; suppliers: Supplier[] }) {
  const calls: string[] = [];
  const actions: ImportActions = {
    addCategory: async (name, id) => {
      calls.push(`category ${name}`);
      const category = { id: id ?? `C-${name}`, name };
      lists.categories.push(category);
      return category;
    },
    addSupplier: async (input) => {
      calls.push(`supplier ${input.name}`);
      const supplier = { id: input.id ?? `SUP-${input.name}`, name: input.name };
      lists.suppliers.push(supplier);
      return supplier;
    },
    addBaseProduct: async (fields: ProductFields, drafts: readonly SkuDraft[]) => {
      calls.push(`add ${fields.name} ${drafts.map((draft) => draft.variantKey).join('/')}`);
      const stored = { ...product(fields.id ?? 'P-new'), ...fields } as BaseProduct;
      lists.baseProducts.push(stored);
      lists.skus.push(...drafts.map((draft) => ({ ...sku(stored.id, draft.variantKey), ...draft, id: `${stored.id}_${draft.variantKey}` })));
      return stored;
    },
    updateBaseProduct: async (stored, skus) => {
      calls.push(`update ${stored.name} ${skus.map((s) => `${s.id}:${s.stock}`).join('/')}`);
      lists.baseProducts = lists.baseProducts.map((p) => (p.id === stored.id ? stored : p));
      lists.skus = [...lists.skus.filter((s) => s.productId !== stored.id), ...skus];
    },
    processImportedImageUrl: vi.fn(async (mediaId: string, url: string) => (url.includes('good') ? mediaId : null)),
  };
  return { actions, calls, lists };
}

const shopLists = (): ImportLists & { baseProducts: BaseProduct[]; skus: ProductSku[]; categories: Category[]; suppliers: Supplier[] } => ({
  baseProducts: [
    product('P-1', { name: 'Kopi', category: 'C-1', description: 'Hitam, pekat\nPanas', image_url_1: 'media_P-1' }),
    product('P-2', { name: 'Kaos', hasVariants: true, variantGroups: [{ id: 'VG-1', name: 'Size', options: ['S', 'M'] }, { id: 'VG-2', name: 'Colour', options: ['Dark Red'] }] }),
    product('P-3', { name: '=CMD()', isActive: false }),
  ],
  skus: [
    sku('P-1', 'default', { barcode: '899001', price: 12000, cost: -500, stock: 7, supplierId: 'SUP-1' }),
    sku('P-2', 's_dark_red', { variantLabel: 'S - Dark Red', barcode: 'K-S', price: 50000, stock: 2 }),
    sku('P-2', 'm_dark_red', { variantLabel: 'M - Dark Red', barcode: 'K-M', price: 55000, stock: 0, isActive: false }),
  ],
  categories: [{ id: 'C-1', name: 'Minuman' }],
  suppliers: [SELF, { id: 'SUP-1', name: 'PT Maju' }],
});

describe('reading an imported product file', () => {
  it.each([
    ['an empty file', '', [{ row: 0, message: 'File is empty or has no data rows' }]],
    ['a header without rows', `\uFEFF${HEADER}\n\n  \n`, [{ row: 0, message: 'File is empty or has no data rows' }]],
    ['no price or stock column', 'product_name,sku\nTeh,', [
      { row: 1, column: 'price', message: 'Missing required column: price' },
      { row: 1, column: 'stock', message: 'Missing required column: stock' },
    ]],
    ['no product_name column', 'name;price;stock\nTeh;1;1', [{ row: 1, column: 'product_name', message: 'Missing required column: product_name' }]],
  ])('refuses %s with its error and no rows', (_case, text, errors) => {
    expect(parseProductCsv(text, { baseProducts: [], skus: [] })).toEqual({ rows: [], errors, insertCount: 0, updateCount: 0 });
  });

  it('reports every faulty row with its number and column, and keeps the rows', () => {
    const text = [
      'product_name,sku,price,variant_price,stock,cost,variant_group,variant_value,variant_barcode',
      ',,1,,1,,,,',
      'Teh,T-1,abc,,1,,,,',
      'Teh2,T-2,1,-3,1,,,,',
      'Teh3,T-3,1,,-1,x,,,',
      'Teh4,T-1,1,,1,-9,,,',
      'Kaos,,1,,1,,"Size,Colour",S,B1',
      'Kaos,,1,,1,,"Size,Colour","M,Red",B1',
      'Gula,,1,,1,,,,',
      'Gula,,2,,1,,,,',
    ].join('\n');
    const result = parseProductCsv(text, { baseProducts: [], skus: [] });
    expect(result.errors).toEqual([
      { row: 2, column: 'product_name', message: 'Product name is required' },
      { row: 3, column: 'price', message: 'Invalid price: "abc"' },
      { row: 4, column: 'variant_price', message: 'Invalid variant_price: "-3"' },
      { row: 5, column: 'stock', message: 'Invalid stock: "-1"' },
      { row: 5, column: 'cost', message: 'Invalid cost: "x"' },
      { row: 6, column: 'sku', message: 'Duplicate SKU in file: "T-1"' },
      { row: 7, column: 'variant_group/variant_value', message: 'Variant mismatch: 2 group(s) but 1 value(s)' },
      { row: 8, column: 'variant_barcode', message: 'Duplicate barcode in file: "B1"' },
      // Two new rows of one product without variant values would be one SKU.
      { row: 10, column: 'variant_value', message: 'Duplicate variant in file: "Gula" without variant values' },
    ]);
    expect(result.rows).toHaveLength(9);
    expect(result.rows[2]).toMatchObject({ price: 1, cost: 0, stock: 1 });
    expect(result.rows[2].variant_price).toBeUndefined();
    expect(result.rows[4].cost).toBe(-9);
  });

  describe('number cells', () => {
    const HEAD = 'product_name,price,variant_price,stock,cost';
    const message = { price: 'Invalid price', variant_price: 'Invalid variant_price', stock: 'Invalid stock', cost: 'Invalid cost' } as const;
    type Column = keyof typeof message;
    const rowWith = (column: Column, text: string) => {
      const cells: Record<Column, string> = { price: '1', variant_price: '', stock: '1', cost: '' };
      cells[column] = text;
      return ['Teh', cells.price, cells.variant_price, cells.stock, cells.cost].map((cell) => `"${cell}"`).join(',');
    };
    const columns: Column[] = ['price', 'variant_price', 'stock', 'cost'];
    const notNumbers = ['1e309', '-1e309', 'Infinity', '+Infinity', 'NaN', '0x10', '0b11', 'abc', '12,5', '1 000'];

    it.each(columns.flatMap((column) => notNumbers.map((text) => [column, text] as const)))('refuses %s %j with the column\'s error, once', (column, text) => {
      const result = parseProductCsv(`${HEAD}\n${rowWith(column, text)}`, { baseProducts: [], skus: [] });
      expect(result.errors).toEqual([{ row: 2, column, message: `${message[column]}: "${text}"` }]);
    });

    it.each([
      ['price', '-1'],
      ['variant_price', '-0.5'],
      ['stock', '-3'],
    ] as const)('refuses a %s below 0 (%j)', (column, text) => {
      expect(parseProductCsv(`${HEAD}\n${rowWith(column, text)}`, { baseProducts: [], skus: [] }).errors).toEqual([{ row: 2, column, message: `${message[column]}: "${text}"` }]);
    });

    it.each([
      ['price', '15000', { price: 15000 }],
      ['price', '12.5', { price: 12.5 }],
      ['price', '1e3', { price: 1000 }],
      ['price', '', { price: 0 }],
      ['variant_price', '5000', { variant_price: 5000 }],
      ['variant_price', '', { variant_price: undefined }],
      ['stock', '+7', { stock: 7 }],
      ['stock', '', { stock: 0 }],
      ['cost', '-500', { cost: -500 }],
      ['cost', '', { cost: 0 }],
    ] as const)('reads %s %j as a number', (column, text, fields) => {
      const result = parseProductCsv(`${HEAD}\n${rowWith(column, text)}`, { baseProducts: [], skus: [] });
      expect(result.errors).toEqual([]);
      const row = result.rows[0] as unknown as Record<string, unknown>;
      for (const [key, value] of Object.entries(fields)) expect(row[key]).toBe(value);
    });
  });

  it('refuses two new variant rows whose values differ only in case and blanks', () => {
    const text = 'product_name,price,stock,variant_group,variant_value\nTea,1,1,Colour,Dark  Red\nTea,1,1,Colour,dark red';
    expect(parseProductCsv(text, { baseProducts: [], skus: [] }).errors).toEqual([
      { row: 3, column: 'variant_value', message: 'Duplicate variant in file: "Tea" "dark red"' },
    ]);
  });

  it('reads a ";" file with a byte-order mark and a loosely written header like the comma file', () => {
    const semicolon = '\uFEFFProduct_Name ; PRICE ; Stock ; category\r\n"Kopi; Susu";15000;3;Minuman\r\n';
    const comma = 'product_name,price,stock,category\n"Kopi; Susu",15000,3,Minuman';
    const lists = { baseProducts: [], skus: [] };
    expect(parseProductCsv(semicolon, lists)).toEqual(parseProductCsv(comma, lists));
    expect(parseProductCsv(comma, lists).rows[0]).toMatchObject({ product_name: 'Kopi; Susu', price: 15000, stock: 3, is_active: true, category: 'Minuman' });
  });
});

describe('the check in slices', () => {
  it('gives what the one-go check gives, letting the event loop in on the way', async () => {
    const lines = ['product_name,price,stock,variant_group,variant_value,variant_barcode'];
    for (let n = 0; n < 3000; n += 1) lines.push(`Kaos ${n % 1000},1,1,Size,${['S', 'M', 'L'][Math.floor(n / 1000)]},B${n % 2990}`);
    const text = lines.join('\n');
    const lists = { baseProducts: [], skus: [] };
    let ticks = 0;
    const ticker = setInterval(() => (ticks += 1), 0);
    const sliced = await checkProductCsv(text, lists, 1);
    clearInterval(ticker);
    expect(sliced).toEqual(parseProductCsv(text, lists));
    expect(sliced.errors.map((error) => error.message)).toEqual(Array.from({ length: 10 }, (_, n) => `Duplicate barcode in file: "B${n}"`));
    expect(ticks).toBeGreaterThan(0);
  });
});

describe('the product export', () => {
  it('writes one line per SKU, texts quoted only when needed, formulas neutralised and numbers plain', () => {
    const lists = shopLists();
    lists.baseProducts.push(product('P-4', { name: 'Kosong', hasVariants: true, variantGroups: [{ id: 'VG-9', name: 'Rasa', options: [] }] }));
    const lines = productsCsv(lists.baseProducts, lists.skus, lists.categories, lists.suppliers).split('\n');
    expect(lines).toEqual([
      HEADER,
      'Kopi,P-1_default,899001,,12000,,-500,7,Minuman,PT Maju,,,TRUE,"Hitam, pekat\nPanas",media_P-1,,,,'.replace('\n', '\n'),
      'Kaos,P-2_s_dark_red,,K-S,,50000,0,2,,Internal / Self Supplier,"Size,Colour","S,Dark Red",TRUE,,,,,,',
      'Kaos,P-2_m_dark_red,,K-M,,55000,0,0,,Internal / Self Supplier,"Size,Colour","M,Dark Red",FALSE,,,,,,',
      "'=CMD(),,,,0,,0,0,,,,,FALSE,,,,,,",
      'Kosong,,,,0,,0,0,,,Rasa,,TRUE,,,,,,',
    ].join('\n').split('\n'));
    expect(categoriesCsv([{ id: 'C-1', name: '+62 Minuman' }])).toBe("category_id,category_name\nC-1,'+62 Minuman");
  });

  it('imports back into the same shop as updates only, creating no product, category or supplier', async () => {
    const lists = shopLists();
    const text = productsCsv(lists.baseProducts, lists.skus, lists.categories, lists.suppliers);
    const checked = parseProductCsv(text, lists);
    expect(checked.errors).toEqual([]);
    // The product without SKUs has no SKU id to match: it counts as new.
    expect([checked.insertCount, checked.updateCount]).toEqual([1, 3]);
    expect(checked.rows.map((row) => row.product_name)).toEqual(['Kopi', 'Kaos', 'Kaos', '=CMD()']);
    const memory = memoryActions(lists);
    vi.useFakeTimers();
    const applying = applyProductImport(checked.rows.filter((row) => row.sku !== ''), lists, memory.actions);
    await vi.runAllTimersAsync();
    vi.useRealTimers();
    expect(await applying).toEqual({ inserted: 0, updated: 3 });
    expect(memory.calls).toEqual(['update Kopi P-1_default:7', 'update Kaos P-2_s_dark_red:2/P-2_m_dark_red:0', 'update Kaos P-2_s_dark_red:2/P-2_m_dark_red:0']);
    const kopi = memory.lists.baseProducts.find((p) => p.id === 'P-1');
    expect(kopi).toMatchObject({ description: 'Hitam, pekat<br>Panas', image_url_1: 'media_P-1', category: 'C-1' });
    expect(memory.lists.skus.find((s) => s.id === 'P-1_default')).toMatchObject({ supplierId: 'SUP-1', cost: -500, barcode: '899001' });
    expect(memory.actions.processImportedImageUrl).not.toHaveBeenCalled();
  });
});

describe('applying a product file', () => {
  async function apply(text: string, lists = shopLists()) {
    const checked = parseProductCsv(text, lists);
    expect(checked.errors).toEqual([]);
    const memory = memoryActions(lists);
    vi.useFakeTimers();
    const applying = applyProductImport(checked.rows, lists, memory.actions);
    await vi.runAllTimersAsync();
    vi.useRealTimers();
    return { ...memory, result: await applying, checked };
  }

  it('makes three rows of a new product with sizes one product with one group and three SKUs', async () => {
    const { calls, lists, result, checked } = await apply('product_name,price,stock,variant_group,variant_value,variant_price\nTea,0,1,Size,S,5000\ntea ,0,2,Size,M,6000\nTea,0,3,Size,L,7000');
    expect([checked.insertCount, checked.updateCount, result.inserted, result.updated]).toEqual([3, 0, 3, 0]);
    expect(calls).toEqual(['add Tea s/m/l']);
    const tea = lists.baseProducts.at(-1)!;
    expect(tea).toMatchObject({ name: 'Tea', hasVariants: true, category: 'general', onlineVisible: true, isFeature: false });
    expect(tea.variantGroups.map((group) => [group.name, group.options.map((option) => (typeof option === 'string' ? option : option.value))])).toEqual([['Size', ['S', 'M', 'L']]]);
    expect(lists.skus.filter((s) => s.productId === tea.id).map((s) => [s.variantKey, s.variantLabel, s.price, s.stock])).toEqual([
      ['s', 'S', 5000, 1], ['m', 'M', 6000, 2], ['l', 'L', 7000, 3],
    ]);
  });

  it('creates each missing category and supplier once, ignoring letter case, and resolves "self"', async () => {
    const rows = ['product_name,price,stock,category,supplier', 'A,1,1,Drinks,CV Baru', 'B,1,1,drinks,cv baru', 'C,1,1,Minuman,SELF', 'D,1,1,,Internal / Self Supplier'];
    for (let i = 0; i < 10; i += 1) rows.push(`E${i},1,1,DRINKS,CV Baru`);
    const { calls, lists } = await apply(rows.join('\n'));
    expect(calls.filter((call) => !call.startsWith('add '))).toEqual(['category Drinks', 'supplier CV Baru']);
    const drinks = lists.categories.find((category) => category.name === 'Drinks')!;
    const byName = (name: string) => lists.baseProducts.find((p) => p.name === name)!;
    const supplierOf = (name: string) => lists.skus.find((s) => s.productId === byName(name).id)!.supplierId;
    expect([byName('A').category, byName('B').category, byName('E9').category, byName('C').category, byName('D').category]).toEqual([drinks.id, drinks.id, drinks.id, 'C-1', 'general']);
    expect([supplierOf('A'), supplierOf('B'), supplierOf('C'), supplierOf('D')]).toEqual([expect.stringMatching(/^SUP-/), supplierOf('A'), 'self', 'self']);
  });

  it('updates a stored SKU found by barcode, fetching web images and keeping the old field when one fails', async () => {
    const { calls, lists, actions } = await apply('product_name,price,stock,product_barcode,image_url_1,image_url_2,is_active\nKopi Baru,13000,9,899001,https://cdn.invalid/good.jpg,https://cdn.invalid/bad.jpg,false');
    expect(calls).toEqual(['update Kopi Baru P-1_default:9']);
    expect(actions.processImportedImageUrl).toHaveBeenCalledWith('media_P-1', 'https://cdn.invalid/good.jpg');
    expect(actions.processImportedImageUrl).toHaveBeenCalledWith('media_P-1_2', 'https://cdn.invalid/bad.jpg');
    expect(lists.baseProducts.find((p) => p.id === 'P-1')).toMatchObject({ name: 'Kopi Baru', isActive: false, image_url_1: 'media_P-1', image_url_2: undefined });
    expect(lists.skus.find((s) => s.id === 'P-1_default')).toMatchObject({ price: 13000, stock: 9, isActive: false, supplierId: 'SUP-1' });
  });
});

describe('applying in batches', () => {
  it('ends with the catalogue that one product at a time gives, in fewer writes', async () => {
    const text = [
      'product_name,sku,price,stock,variant_group,variant_value,variant_price,variant_barcode',
      'Kaos,P-2_s_dark_red,0,9,"Size,Colour","S,Dark Red",51000,K-S',
      'Kaos,P-2_m_dark_red,0,8,"Size,Colour","M,Dark Red",56000,K-M',
      'Teh,,0,1,Size,S,5000,T-S',
      'Teh,,0,2,Size,M,6000,T-M',
    ].join('\n');
    const run = async (batched: boolean) => {
      const lists = shopLists();
      const memory = memoryActions(lists);
      const writes: string[] = [];
      const actions: ImportActions = batched
        ? {
            ...memory.actions,
            addBaseProducts: async (items) => {
              writes.push(`add ${items.length}`);
              for (const item of items) await memory.actions.addBaseProduct(item.fields, item.drafts);
            },
            updateBaseProducts: async (items) => {
              writes.push(`update ${items.length}`);
              for (const item of items) await memory.actions.updateBaseProduct(item.product, item.skus);
            },
          }
        : memory.actions;
      vi.useFakeTimers();
      const applying = applyProductImport(parseProductCsv(text, lists).rows, lists, actions);
      await vi.runAllTimersAsync();
      vi.useRealTimers();
      const result = await applying;
      const shape = {
        products: memory.lists.baseProducts.map(({ id, name, variantGroups }) => [id.startsWith('P-') && id.length > 4 ? 'new' : id, name, variantGroups.length]),
        skus: memory.lists.skus.map(({ variantKey, price, stock, barcode }) => [variantKey, price, stock, barcode]).sort(),
      };
      return { result, shape, writes, calls: memory.calls };
    };
    const single = await run(false);
    const batched = await run(true);
    expect(batched.result).toEqual(single.result);
    expect(batched.result).toEqual({ inserted: 2, updated: 2 });
    expect(batched.shape).toEqual(single.shape);
    expect(single.calls.filter((call) => call.startsWith('update'))).toHaveLength(2);
    expect(batched.writes).toEqual(['update 1', 'add 1']);
  });
});

describe('categories', () => {
  const categories: Category[] = [{ id: 'C-1', name: 'Minuman' }, { id: 'C-2', name: 'Makanan' }];

  it('checks names and ids, and applies renames and new categories', async () => {
    const checked = parseCategoryCsv('category_id,category_name\nC-1,Minuman Dingin\n,makanan\nC-9,MAKANAN\nC-8,\nC-7,Snack', categories);
    expect(checked.errors).toEqual([
      { row: 4, column: 'category_name', message: 'Duplicate category name in file: "MAKANAN"' },
      { row: 4, column: 'category_id', message: 'Category id conflicts with existing category name: "MAKANAN"' },
      { row: 5, column: 'category_name', message: 'Category name is required' },
    ]);
    expect([checked.insertCount, checked.updateCount]).toEqual([1, 3]);
    const calls: string[] = [];
    const result = await applyCategoryImport([checked.rows[0], checked.rows[1], checked.rows[3]], categories, {
      addCategory: async (name, id) => (calls.push(`add ${id} ${name}`), { id: id ?? '?', name }),
      updateCategory: async (category) => void calls.push(`rename ${category.id} ${category.name}`),
    });
    expect(calls).toEqual(['rename C-1 Minuman Dingin', 'rename C-2 makanan', 'add C-7 Snack']);
    expect(result).toEqual({ inserted: 1, updated: 2 });
    expect(categories).toEqual([{ id: 'C-1', name: 'Minuman' }, { id: 'C-2', name: 'Makanan' }]);
    expect(parseCategoryCsv('id,name\n1,a', categories).errors).toEqual([{ row: 1, column: 'category_name', message: 'Missing required column: category_name' }]);
  });
});

describe('category names unique ignoring letter case', () => {
  const stored = (): Category[] => [{ id: 'C-1', name: 'Minuman' }, { id: 'C-2', name: 'Makanan' }];

  it.each([
    ['a stored id renamed to the other category\'s name', 'C-1,makanan', [{ row: 2, column: 'category_id', message: 'Category id conflicts with existing category name: "makanan"' }]],
    ['a new id with a stored name', 'C-9,MINUMAN', [{ row: 2, column: 'category_id', message: 'Category id conflicts with existing category name: "MINUMAN"' }]],
    ['a stored id with its own name in other letters', 'C-1,MINUMAN', []],
    ['a name without an id matching a stored one', ',makanan', []],
  ])('checks %s', (_case, line, errors) => {
    expect(parseCategoryCsv(`category_id,category_name\n${line}`, stored()).errors).toEqual(errors);
  });

  it('never renames onto a name another category holds by then, and leaves the given objects as they were', async () => {
    const categories = stored();
    const frozen = categories.map((category) => Object.freeze({ ...category }));
    const calls: string[] = [];
    const rows = [
      { rowNumber: 2, category_id: 'C-1', category_name: 'Kopi' },
      { rowNumber: 3, category_id: 'C-2', category_name: 'KOPI' },
      { rowNumber: 4, category_id: 'C-2', category_name: 'Minuman' },
    ];
    const result = await applyCategoryImport(rows, frozen, {
      addCategory: async (name, id) => (calls.push(`add ${id} ${name}`), { id: id ?? '?', name }),
      updateCategory: async (category) => void calls.push(`rename ${category.id} ${category.name}`),
    });
    // C-2 cannot take "KOPI" once C-1 holds "Kopi"; "Minuman" is free again after C-1's rename.
    expect(calls).toEqual(['rename C-1 Kopi', 'rename C-2 Minuman']);
    expect(result).toEqual({ inserted: 0, updated: 3 });
    expect(frozen).toEqual(stored());
  });
});

describe('clearing the inventory', () => {
  it('deletes every product and category, empties the catalogue stores and the movements, and keeps suppliers', async () => {
    const calls: string[] = [];
    const lists = shopLists();
    await clearInventory({
      baseProducts: lists.baseProducts,
      categories: lists.categories,
      deleteBaseProduct: async (id) => void calls.push(`product ${id}`),
      deleteCategory: async (id) => void calls.push(`category ${id}`),
      clear: async (store) => void calls.push(`clear ${store}`),
      dispatch: (action) => void calls.push(`${action.type} ${JSON.stringify(action.payload)}`),
    });
    expect(calls).toEqual([
      'product P-1', 'product P-2', 'product P-3', 'category C-1',
      'clear baseProducts', 'clear productSKUs', 'clear categories', 'clear priceTiers', 'clear inventoryMovements',
      'SET_BASE_PRODUCTS []', 'SET_SKUS []', 'SET_CATEGORIES []', 'SET_PRICE_TIERS []',
    ]);
  });
});
