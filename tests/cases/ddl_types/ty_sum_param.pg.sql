CREATE OR REPLACE  FUNCTION ty_sum_param (vlines ty_sum_lines[], vmin_id INT) RETURNS INT
AS $$
  DECLARE v_total INT;
BEGIN
  SELECT trunc_for_int(SUM(l.qty)) INTO v_total FROM unnest(vlines) l WHERE l.id > vmin_id;
  RETURN v_total;
END;
$$ LANGUAGE plpgsql;
 
