// The product browser benchmark (scripts/bench-browser).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
