// The inventory list benchmark (scripts/bench-inventory).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
