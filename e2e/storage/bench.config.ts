// The storage benchmark (scripts/bench-storage).
import { benchConfig } from '../benchConfig';

export default benchConfig(600_000);
