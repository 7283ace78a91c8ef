// The main-road benchmark (scripts/bench-mainroad).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
