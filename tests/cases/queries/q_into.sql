-- note: SELECT of variables: INTO and assignments.
CREATE PROCEDURE q_into @id INT AS
BEGIN
  DECLARE @n INT, @m INT
  SELECT @n = COUNT(*) FROM dbo.orders WHERE customer_id = @id
  SELECT @n = MAX(amount), @m = MIN(amount) FROM orders WITH (NOLOCK) WHERE customer_id = @id;
  SELECT @n = 1, @m = 2
  SELECT @m = @n + 1
END
GO
