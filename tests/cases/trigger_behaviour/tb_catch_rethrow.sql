-- note: a trigger that rolls back and raises an error gives the caller that error: THROW; in its CATCH part passes on 50010, 'Quantity cannot be negative', and ROLLBACK; RAISERROR(...); RETURN gives 50000, 'negative balance', not the converter's 'ROLLBACK in trigger ...'; the UPDATE that fired it is undone
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_cr_stock, tb_cr_seen;
-- fixture: CREATE TABLE tb_cr_stock (id INT PRIMARY KEY, quantity INT, balance INT);
-- fixture: CREATE TABLE tb_cr_seen (id SERIAL, num INT, msg TEXT);
-- fixture: INSERT INTO tb_cr_stock VALUES (1, 10, 10);
-- call: DO $$ DECLARE d TEXT; BEGIN UPDATE tb_cr_stock SET quantity = -1 WHERE id = 1; EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tb_cr_seen (num, msg) VALUES (error_number_of(SQLSTATE, d, SQLERRM), SQLERRM); END $$;
-- call: DO $$ DECLARE d TEXT; BEGIN UPDATE tb_cr_stock SET balance = -5 WHERE id = 1; EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tb_cr_seen (num, msg) VALUES (error_number_of(SQLSTATE, d, SQLERRM), SQLERRM); END $$;
-- call: UPDATE tb_cr_stock SET quantity = 3 WHERE id = 1;
-- call: SELECT num || ' ' || msg FROM tb_cr_seen ORDER BY id;
-- call: SELECT quantity || ' ' || balance FROM tb_cr_stock;
-- result: 50010 Quantity cannot be negative
-- result: 50000 negative balance
-- result: 3 10
CREATE TRIGGER dbo.tb_catch_rethrow ON dbo.tb_cr_stock AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF EXISTS (SELECT 1 FROM inserted WHERE balance < 0)
  BEGIN
    ROLLBACK;
    RAISERROR('negative balance', 16, 1);
    RETURN;
  END
  BEGIN TRY
    IF EXISTS (SELECT 1 FROM inserted WHERE quantity < 0)
      THROW 50010, 'Quantity cannot be negative', 1;
  END TRY
  BEGIN CATCH
    ROLLBACK TRANSACTION;
    THROW;
  END CATCH
END
