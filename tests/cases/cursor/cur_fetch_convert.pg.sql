CREATE TABLE cur_fc_prices (id INT, price DECIMAL(5,2), label VARCHAR(20));
CREATE OR REPLACE PROCEDURE cur_fetch_convert ( INOUT vtotal INT DEFAULT NULL, INOUT vlabels VARCHAR(40) DEFAULT NULL) AS $$
  DECLARE v_p INT; v_l VARCHAR(3);
  c CURSOR FOR SELECT price, label FROM cur_fc_prices ORDER BY id NULLS FIRST;
  fetched_v_p NUMERIC;
  fetched_v_l TEXT;
BEGIN
  vlabels := CAST(vlabels AS VARCHAR(40));
  c := NULL;
  vtotal := 0;
  vlabels := '';
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_p, fetched_v_l;
  IF FOUND THEN v_p := TRUNC(fetched_v_p); v_l := CAST(fetched_v_l AS VARCHAR(3)); END IF;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_p;
    vlabels := CAST(vlabels || v_l || ',' AS VARCHAR(40));
    FETCH NEXT FROM c INTO fetched_v_p, fetched_v_l;
    IF FOUND THEN v_p := TRUNC(fetched_v_p); v_l := CAST(fetched_v_l AS VARCHAR(3)); END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
