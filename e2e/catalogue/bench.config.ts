// The catalogue benchmarks: the inventory list (scripts/bench-inventory) and the product
// import (scripts/bench-catalogue), each script naming its own file.
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
