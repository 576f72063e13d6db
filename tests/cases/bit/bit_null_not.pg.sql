CREATE TABLE bit_nn_flags (id INT, active BOOLEAN, n INT, seen BOOLEAN);
CREATE OR REPLACE  FUNCTION bit_nn_positive (vn INT, vstrict BOOLEAN) RETURNS BOOLEAN AS $$
BEGIN
  IF vstrict = TRUE THEN RETURN (CASE WHEN vn > 0 THEN 1 ELSE 0 END) <> 0;
  END IF;
  RETURN (CASE WHEN vn < 0 THEN 2 ELSE 0 END) <> 0;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE bit_null_not ( vb BOOLEAN, vi INT, INOUT vout VARCHAR(40) DEFAULT NULL) AS $$
  DECLARE v_c BOOLEAN = (CASE WHEN vi > 0 THEN 1 ELSE 0 END) <> 0; v_d BOOLEAN; v_e BOOLEAN; v_f BOOLEAN;
BEGIN
  vout := CAST(vout AS VARCHAR(40));
  v_d := COALESCE(vb, FALSE);
  v_e := COALESCE(vb, TRUE);
  v_f := NOT v_d;
  UPDATE bit_nn_flags SET active = COALESCE(active, FALSE);
  UPDATE bit_nn_flags SET active = NOT active WHERE id = vi;
  UPDATE bit_nn_flags SET seen = (CASE WHEN n > 0 THEN 1 ELSE 0 END) <> 0 WHERE id < 3;
  UPDATE bit_nn_flags SET seen = bit_nn_positive(n, (CASE WHEN vi > 0 THEN 1 ELSE 0 END) <> 0) WHERE id = 3;
  vout := CAST(CONCAT(CASE WHEN v_c = TRUE THEN '1' ELSE '0' END, CASE WHEN v_d = TRUE THEN '1' ELSE '0' END, CASE WHEN v_e = TRUE THEN '1' ELSE '0' END, CASE WHEN v_f = TRUE THEN '1' ELSE '0' END, '|',
    (SELECT COUNT(*) FROM bit_nn_flags WHERE COALESCE(seen, FALSE) = 1)) AS VARCHAR(40));
END;
$$ LANGUAGE plpgsql;
