CREATE OR REPLACE PROCEDURE nf_coalesce() AS $$
BEGIN
  UPDATE nf_items SET name = COALESCE(name, 'unknown'), qty = COALESCE(qty, 0);
  UPDATE nf_items SET per_cap = COALESCE(qty / NULLIF(cap, 0), -1);
END;
$$ LANGUAGE plpgsql;
