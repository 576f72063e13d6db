CREATE OR REPLACE PROCEDURE cur_status_forms ( INOUT vr VARCHAR(40) DEFAULT NULL) AS $$
  DECLARE v_id INT; v_s INT; v_zero INT = 0; v_pass INT = 0;
  DECLARE c CURSOR FOR SELECT id FROM cur_forms_items;
  fetched_v_id v_id%TYPE;
BEGIN
  vr := CAST(vr AS VARCHAR(40));
  vr := '';
  OPEN c;
  WHILE v_pass < 2
  LOOP
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
    v_s := (CASE WHEN FOUND THEN 0 ELSE -1 END);
    vr := CAST(vr || CASE WHEN v_pass > 0 THEN ' ' ELSE '' END || CAST(pellador_fit_text(v_s, 2, 'varchar') AS VARCHAR(2)) || ':' AS VARCHAR(40));
    IF FOUND THEN vr := CAST(vr || 'a' AS VARCHAR(40));
    END IF;
    IF NOT FOUND THEN vr := CAST(vr || 'b' AS VARCHAR(40));
    END IF;
    IF (NOT FOUND) THEN vr := CAST(vr || 'c' AS VARCHAR(40));
    END IF;
    IF NOT FOUND THEN vr := CAST(vr || 'd' AS VARCHAR(40));
    END IF;
    IF (FOUND) THEN vr := CAST(vr || 'e' AS VARCHAR(40));
    END IF;
    IF FALSE THEN vr := CAST(vr || 'f' AS VARCHAR(40));
    END IF;
    IF TRUE THEN vr := CAST(vr || 'g' AS VARCHAR(40));
    END IF;
    IF (FALSE) THEN vr := CAST(vr || 'h' AS VARCHAR(40));
    END IF;
    IF (CASE WHEN FOUND THEN 0 ELSE -1 END) = v_zero THEN vr := CAST(vr || 'i' AS VARCHAR(40));
    END IF;
    IF TRUE AND FOUND THEN vr := CAST(vr || 'j' AS VARCHAR(40));
    END IF;
    IF NOT (FOUND) THEN vr := CAST(vr || 'k' AS VARCHAR(40));
    END IF;
    v_pass := v_pass + 1;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
