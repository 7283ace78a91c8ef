// The catalogue import benchmark (scripts/bench-catalogue).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
